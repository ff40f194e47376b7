#pragma once
// "Sequence isoform choose": which of the circle site's isoform circles to draw the chosen queries
// on, in which order; its OK writes the queries' pieces into the site folder for the drawing.

#include "site/forms/IsoformChooser.h"

namespace tallowby {

struct Session;

class CDLGDrawSeqOpenSub1ChooseCircle : public IsoformChooser {
public:
    CDLGDrawSeqOpenSub1ChooseCircle(Session& session, QWidget* parent = nullptr);

    QPlainTextEdit* chosenQueryText = nullptr;

private:
    // Entries are told apart by their row in "All isoforms", not by name.
    void AddToDrawList(int allRow) override;
    void OnOk();
};

}  // namespace tallowby
