#pragma once
// The " Linear " page of the result window: linear sites, the queries whose chain lies at the
// selected one, and their picture in the viewer.

#include "align/forms/ResultSitePage.h"

namespace tallowby {

struct Session;

class CDLGDrawSeqOpenSub2 : public ResultSitePage {
public:
    CDLGDrawSeqOpenSub2(Session& session, QWidget* parent = nullptr);

    // Fills the page from the sequence search results.
    void Open();

    QPushButton* linearFormatButton = nullptr;
    QPushButton* sequenceFormatButton = nullptr;
    QPushButton* drawLinearButton = nullptr;

protected:
    std::vector<std::string> QueriesAt(const SiteKey& position) const override;
    std::string IdInfo(const SiteKey& position, int row) const override;

private:
    void OnDrawLinear();
};

}  // namespace tallowby
