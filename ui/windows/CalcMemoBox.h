// The computation-log window: the log lines of the last computation in a
// read-only text box. The window is built in code, laid out at 96 pixels per
// inch and rescaled to the screen with ScaleDPI.
#pragma once

#include <QDialog>
#include <QObject>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPushButton>

#include <string>
#include <vector>

namespace tess {

// The log window itself; it has no close, minimise or maximise box, so OK is
// the way out (Escape too). Its edges and size grip resize it.
class TCalcMemoForm : public QDialog {
    Q_OBJECT
public:
    explicit TCalcMemoForm(QWidget *parent);

    // From now on memo keeps its distance to each edge of the window and
    // button its distance to the bottom and to the middle, as they are now.
    void Anchor(QWidget *memo, QWidget *button);

protected:
    void resizeEvent(QResizeEvent *event) override;

private:
    QPointer<QWidget> FMemo;
    QPointer<QWidget> FButton;
    QMargins FMemoMargins;
    int FButtonBottom = 0;
    int FButtonFromMiddle = 0;
};

class TCalcMemoBox : public QObject {
    Q_OBJECT
public:
    // Builds the window; when owner is a widget the window is its child and
    // opens centred on it.
    explicit TCalcMemoBox(QObject *owner = nullptr);
    ~TCalcMemoBox() override;

    // Fill, then show the window modally; true when it was closed with OK.
    bool Execute(const std::vector<std::string> &lines);

    // Empties the text box and appends lines (UTF-8) in order.
    void Fill(const std::vector<std::string> &lines);

    TCalcMemoForm *Dialog() const { return FForm; }
    QPlainTextEdit *Memo() const { return FMemo; }
    QPushButton *OKButton() const { return FButton; }

public slots:
    void DoOKButtonClick();

private:
    void CenterOnOwner();

    QPointer<TCalcMemoForm> FForm;
    QPointer<QPlainTextEdit> FMemo;
    QPointer<QPushButton> FButton;
};

} // namespace tess
