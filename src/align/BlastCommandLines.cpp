/*
 * Assembles shell command strings for makeblastdb and blastn from paths and options. Each builder
 * quotes its paths through QuoteForCommand one after another, trying the next only when the
 * previous one succeeded, and returns nothing as soon as any path cannot be quoted.
 * DatabaseArgument places index inputs and outputs under the workspace's database folder, as full
 * workspace paths or as bare relative ones.
 */
#include "align/BlastCommandLines.h"

#include "base/Checks.h"
#include "base/CommandLines.h"
#include "base/Text.h"
#include "base/Workspace.h"

namespace tallowby {

namespace {
// database/<subfolder/>name, relative to the workspace when its path holds a blank.
std::string DatabaseArgument(const std::string& subfolder, const std::string& name) {
    std::string relative = "database/" + (subfolder.empty() ? name : subfolder + "/" + name);
    // A workspace path holding a blank yields the bare relative path, e.g. database/set/chr1.fa
    // rather than the workspace file of that name.
    return HasNoSpace(WorkspacePath()) ? WorkspaceFile(relative) : relative;
}
}  // namespace

std::optional<std::string> BuildMakeBlastDbCommand(const std::string& program, const std::string& subfolder,
                                                   const std::string& fileName, const std::string& partFolder) {
    std::optional<std::string> input = QuoteForCommand(DatabaseArgument(subfolder, fileName));
    // The output lands in partFolder beside the input: subfolder set, partFolder p and fileName
    // g.fa give database/set/p/g.fa.
    std::optional<std::string> output =
        input ? QuoteForCommand(DatabaseArgument(subfolder, partFolder + "/" + fileName)) : std::nullopt;
    if (!output) return std::nullopt;
    return program + " -in " + *input + " -dbtype nucl -parse_seqids -out " + *output;
}

std::optional<std::string> BuildBlastSearchCommand(const std::string& program, const BlastSearchRequest& request) {
    std::optional<std::string> database = QuoteForCommand(request.database);
    std::optional<std::string> query = database ? QuoteForCommand(request.query) : std::nullopt;
    std::optional<std::string> output = query ? QuoteForCommand(request.output) : std::nullopt;
    if (!output) return std::nullopt;
    // evalue, number and penalty are inserted exactly as typed and unquoted; numberAsMaxTargets
    // only chooses which option receives number.
    const char* numberOption = request.numberAsMaxTargets ? "-max_target_seqs" : "-num_descriptions";
    std::string command = Format("%s -db  %s -query  %s -out %s -evalue %s %s %s -penalty %s -word_size 20",
                                 program.c_str(), database->c_str(), query->c_str(), output->c_str(),
                                 request.evalue.c_str(), numberOption, request.number.c_str(), request.penalty.c_str());
    // Output format 10 writes comma-separated rows of these nine columns; without tableLayout
    // blastn keeps its default report.
    if (request.tableLayout) command += " -outfmt \"10 qacc sacc evalue length pident qstart qend sstart send\" ";
    return command;
}

std::optional<std::string> BuildSequenceBlastCommand(const std::string& program, const std::string& database,
                                                     const std::string& query, const std::string& output, int threads) {
    std::optional<std::string> quotedDatabase = QuoteForCommand(database);
    std::optional<std::string> quotedQuery = quotedDatabase ? QuoteForCommand(query) : std::nullopt;
    std::optional<std::string> quotedOutput = quotedQuery ? QuoteForCommand(output) : std::nullopt;
    if (!quotedOutput) return std::nullopt;
    std::string command = Format(
        "%s -db  %s -query  %s -out %s -outfmt \"10 qseqid sseqid pident length mismatch gapopen qstart "
        "qend sstart send evalue bitscore qseq sseq\" -word_size 20 -penalty -5 -gapopen 15 -gapextend 3",
        program.c_str(), quotedDatabase->c_str(), quotedQuery->c_str(), quotedOutput->c_str());
    // A thread count of 1 or less adds no option, leaving blastn at its own thread default.
    if (threads > 1) command += Format(" -num_threads %d", threads);
    return command;
}

}  // namespace tallowby
