#pragma once
// The two open dialogs that set the forms' database and annotation paths.

namespace tallowby {

struct FormState;

// Starts in the workspace's database folder; offers .fa files (one FASTA) or .txt lists
// (chromosome set) by databaseFormat. True when a file was chosen; a different file replaces
// databasePath.
bool ChooseDatabaseFile(FormState& state);

// Offers files of the current annotationType (refFlat: .txt). True when a file was chosen; a
// different file replaces annotationPath.
bool ChooseAnnotationFile(FormState& state);

}  // namespace tallowby
