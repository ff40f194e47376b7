#pragma once
// "Circle isoform choose": which of a site's circles to draw, in which order.

#include "site/forms/IsoformChooser.h"

namespace tallowby {

class CDLGDrawSiteMulty : public IsoformChooser {
public:
    explicit CDLGDrawSiteMulty(QWidget* parent = nullptr);

    QLabel* formatLabel = nullptr;
    QPushButton* circleButton = nullptr;

private:
    // Names are unique here; the draw list keeps them in byte order until the user moves them.
    void AddToDrawList(int allRow) override;
    void OnOk();
};

}  // namespace tallowby
