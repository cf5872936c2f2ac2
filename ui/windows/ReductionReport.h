// The "Reduction report" window: the report of a field file's reduction as
// text, with Save (as a text file, through the safe save) and Copy. It is
// not modal, so the imported table can be looked at beside it.
#pragma once

#include <QDialog>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPushButton>

#include <functional>

namespace tess {

class TReductionReportWindow : public QDialog {
    Q_OBJECT
public:
    explicit TReductionReportWindow(QWidget *parent);

    // Shows text (UTF-8) in place of the report before.
    void SetReport(const std::string &text);
    QString Report() const;

    // Asks where to save: the main window's save dialog; an empty name
    // cancels. Unset, Save does nothing.
    std::function<QString()> AskSavePath;
    // Shows why a save failed.
    std::function<void(const QString &message)> ShowMessage;

    // Writes the report to path; false (and ShowMessage called) when it
    // could not be written, the old file then unchanged.
    bool SaveTo(const QString &path);
    // Puts the whole report on the clipboard.
    void CopyReport();

    QPlainTextEdit *Text() const { return FText; }
    QPushButton *SaveButton() const { return FSave; }
    QPushButton *CopyButton() const { return FCopy; }

protected:
    void changeEvent(QEvent *event) override;

private:
    // The title and the buttons in the language in force.
    void RetranslateUi();
    void SaveClick();

    QPointer<QPlainTextEdit> FText;
    QPointer<QPushButton> FSave, FCopy, FClose;
    std::string FReport;
};

} // namespace tess
