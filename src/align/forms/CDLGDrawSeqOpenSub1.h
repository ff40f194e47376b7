#pragma once
// The " Circle " page of the result window: circle sites, the queries whose circle lies at the
// selected one, and their drawings (on the site's circles through R, in the viewer, as sequences).

#include "align/forms/ResultSitePage.h"

namespace tallowby {

struct Session;

class CDLGDrawSeqOpenSub1 : public ResultSitePage {
public:
    CDLGDrawSeqOpenSub1(Session& session, QWidget* parent = nullptr);

    // Fills the page from the sequence search results.
    void Open();

    // The chosen circles (Draw ID order) into the drawing record and the site's chromosome of the
    // annotation loaded; false after a notice or the loader's message.
    // The chosen Draw IDs as the current site's circle draw list; false after the notice when none.
    bool ChooseDrawIds();
    bool PrepareCircleDrawing();

    QPushButton* circleFormatButton = nullptr;
    QPushButton* linearFormatButton = nullptr;
    QPushButton* sequenceFormatButton = nullptr;
    QPushButton* drawCircleButton = nullptr;
    QPushButton* drawLinearButton = nullptr;
    QPushButton* drawSeqButton = nullptr;

protected:
    std::vector<std::string> QueriesAt(const SiteKey& position) const override;
    std::string IdInfo(const SiteKey& position, int row) const override;

private:
    // The circles of the Draw ID list at the selected position, in Draw ID order.
    std::vector<CircleChain> ChosenCircles() const;
    void OnDrawCircle();
    void OnDrawLinear();
    void OnDrawSeq();
};

}  // namespace tallowby
