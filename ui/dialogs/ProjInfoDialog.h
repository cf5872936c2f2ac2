// The project information dialog: edits the project texts of the open
// document and the angle separator of printed results.
#pragma once

#include "core/TraverseModel.h"

#include <QDialog>

class QCheckBox;
class QGroupBox;
class QLineEdit;
class QPushButton;

namespace tess {

class TfrmProjInfo : public QDialog {
    Q_OBJECT

public:
    explicit TfrmProjInfo(QWidget *parent = nullptr);

    // Shows the dialog modally for the caller's record and modified flag and
    // returns when it has closed. OK stores the edits into `header`; Cancel
    // leaves `header` and `modified` as they were; the close box leaves
    // `header` as it was and `modified` as the edits made it (any change of
    // an edit's text, also by filling it here, sets it to true). Both must
    // live until the dialog has closed.
    void Execute(TTessarovindaInfoHeaderPackedEx &header, bool &modified);

    // As Execute, but returns at once; the results are in place once the
    // dialog has finished (signal finished()).
    void Open(TTessarovindaInfoHeaderPackedEx &header, bool &modified);

    // Record -> controls: each text up to its first zero unit.
    void SetData(const TTessarovindaInfoHeaderPackedEx &header);
    // Controls -> record: texts trimmed of blanks and control characters, cut
    // at the field's capacity (never inside a surrogate pair), zero padded.
    // Reserved is not touched.
    void GetData(TTessarovindaInfoHeaderPackedEx &header) const;

    void cmdOKClick();
    void cmdCancelClick();

    QGroupBox *GroupBox1 = nullptr;
    QLineEdit *txtProjInfo = nullptr;
    QLineEdit *txtOrganization = nullptr;
    QLineEdit *txtLocation = nullptr;
    QLineEdit *txtTraverseNo = nullptr;
    QLineEdit *txtLoopNo = nullptr;
    QLineEdit *txtDate = nullptr;
    QLineEdit *txtStartSta = nullptr;
    QLineEdit *txtStopSta = nullptr;
    QGroupBox *GroupBox2 = nullptr;
    QCheckBox *chkSignSep = nullptr;
    QPushButton *cmdOK = nullptr;
    QPushButton *cmdCancel = nullptr;

protected:
    void done(int result) override;

private:
    void Prepare(TTessarovindaInfoHeaderPackedEx &header, bool &modified);
    void EditChange();

    bool *FModifiedRef = nullptr;
    bool FOldModified = false;
    TTessarovindaInfoHeaderPackedEx *FHeaderRef = nullptr;
    TTessarovindaInfoHeaderPackedEx FBackup;
};

} // namespace tess
