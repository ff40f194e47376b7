/*
 * Builds the command strings for Rscript, makeblastdb, BLAST searches, circos and cp. Each path
 * passes through QuoteForCommand, which either wraps it in double quotes or shows an error and
 * gives nothing. Builders with several paths quote them in turn, and each quote runs only if the
 * previous one succeeded. The first refused path therefore stops the build, with a single error
 * shown. Values such as evalue, number and penalty are inserted unquoted.
 */
#include "app/CommandLines.h"

#include "app/Checks.h"
#include "app/Messages.h"
#include "app/Text.h"
#include "app/Workspace.h"

namespace tallowby {

std::optional<std::string> QuoteForCommand(const std::string& path) {
    // A double quote inside the path would end the quoted argument early. So, for example, a"b
    // brings up the error and no command is built.
    if (path.find('"') != std::string::npos) {
        ShowError(Format("The path %s should not contain a double quote.", path.c_str()));
        return std::nullopt;
    }
    return "\"" + path + "\"";
}

std::optional<std::string> BuildRscriptCommand(const std::string& program, const std::vector<std::string>& arguments) {
    std::string command = program;
    for (const std::string& argument : arguments) {
        std::optional<std::string> quoted = QuoteForCommand(argument);
        if (!quoted) return std::nullopt;
        // Each argument gets two blanks in front: program R with arguments a and b gives R  "a"
        // "b".
        command += "  " + *quoted;
    }
    return command;
}

std::optional<std::string> BuildMakeBlastDbCommand(const std::string& program, const std::string& subfolder,
                                                   const std::string& fileName) {
    // For example, subfolder hg and file chr1.fa give database/hg/chr1.fa, and an empty subfolder
    // gives database/chr1.fa.
    std::string relative = "database/" + (subfolder.empty() ? fileName : subfolder + "/" + fileName);
    std::string input = HasNoSpace(WorkspacePath()) ? WorkspaceFile(relative) : relative;
    std::optional<std::string> quoted = QuoteForCommand(input);
    if (!quoted) return std::nullopt;
    return program + " -in " + *quoted + " -dbtype nucl -parse_seqids";
}

std::optional<std::string> BuildBlastSearchCommand(const std::string& program, const BlastSearchRequest& request) {
    std::optional<std::string> database = QuoteForCommand(request.database);
    // Chained so that at most one error message is shown, for the first path refused.
    std::optional<std::string> query = database ? QuoteForCommand(request.query) : std::nullopt;
    std::optional<std::string> output = query ? QuoteForCommand(request.output) : std::nullopt;
    if (!output) return std::nullopt;
    // Table searches pass the number as -max_target_seqs; otherwise it is passed as
    // -num_descriptions.
    const char* numberOption = request.numberAsMaxTargets ? "-max_target_seqs" : "-num_descriptions";
    std::string command = Format("%s -db  %s -query  %s -out %s -evalue %s %s %s -penalty %s -word_size 20",
                                 program.c_str(), database->c_str(), query->c_str(), output->c_str(),
                                 request.evalue.c_str(), numberOption, request.number.c_str(),
                                 request.penalty.c_str());
    // Output format 10 is comma-separated, with the nine listed columns per hit. Note the trailing
    // blank after the quoted format.
    if (request.tableLayout) command += " -outfmt \"10 qacc sacc evalue length pident qstart qend sstart send\" ";
    return command;
}

std::optional<std::string> BuildSequenceBlastCommand(const std::string& program, const std::string& database,
                                                     const std::string& query, const std::string& output) {
    std::optional<std::string> quotedDatabase = QuoteForCommand(database);
    std::optional<std::string> quotedQuery = quotedDatabase ? QuoteForCommand(query) : std::nullopt;
    std::optional<std::string> quotedOutput = quotedQuery ? QuoteForCommand(output) : std::nullopt;
    if (!quotedOutput) return std::nullopt;
    // The scoring is fixed: penalty -5, gap open 15, gap extend 3, word size 20. Only the three
    // paths vary.
    return Format("%s -db  %s -query  %s -out %s -outfmt \"10 qseqid sseqid pident length mismatch gapopen qstart "
                  "qend sstart send evalue bitscore qseq sseq\" -word_size 20 -penalty -5 -gapopen 15 -gapextend 3",
                  program.c_str(), quotedDatabase->c_str(), quotedQuery->c_str(), quotedOutput->c_str());
}

std::optional<std::string> BuildCircosCommand(const std::string& program, const std::string& pictureName) {
    std::optional<std::string> quotedProgram = QuoteForCommand(program);
    std::optional<std::string> quotedName = quotedProgram ? QuoteForCommand(pictureName) : std::nullopt;
    if (!quotedName) return std::nullopt;
    // If the workspace path holds a blank, base stays empty and the conf and output paths become
    // relative, e.g. output/tools/circle_distribution/circos.conf.
    std::string base;
    if (HasNoSpace(WorkspacePath())) {
        // Passed unquoted, as circos has always been called: a double quote could not stand in it.
        if (!QuoteForCommand(WorkspacePath())) return std::nullopt;
        base = WorkspacePath();
    }
    const std::string folder = base + "output/tools/circle_distribution/";
    return Format("%s -conf %scircos.conf -outputdir %spng/ -outputfile %s", quotedProgram->c_str(), folder.c_str(),
                  folder.c_str(), quotedName->c_str());
}

std::optional<std::string> BuildCopyCommand(const std::string& source, const std::string& folder) {
    std::optional<std::string> quotedSource = QuoteForCommand(source);
    // A missing trailing slash is added: "out" becomes "out/", while "out/" and an empty folder
    // stay as they are.
    std::string target = folder.empty() || folder.back() == '/' ? folder : folder + "/";
    std::optional<std::string> quotedTarget = quotedSource ? QuoteForCommand(target) : std::nullopt;
    if (!quotedTarget) return std::nullopt;
    // For example: cp "a.txt" "out/".
    return "cp " + *quotedSource + " " + *quotedTarget;
}

}  // namespace tallowby
