#pragma once
// "Circle isoform choose": which of a site's circles to draw, in which order.

#include "site/forms/IsoformChooser.h"

namespace tallowby {

struct Session;

class CDLGDrawSiteMulty : public IsoformChooser {
public:
    CDLGDrawSiteMulty(Session& session, QWidget* parent = nullptr);

    QLabel* formatLabel = nullptr;
    QPushButton* circleButton = nullptr;

private:
    // Names are unique here; the draw list keeps them in byte order until the user moves them.
    void AddToDrawList(int allRow) override;
    void OnOk();
};

}  // namespace tallowby
