// The about box: product name, version and scrolling credits.
#pragma once

#include <QDialog>
#include <QStringList>

class QPushButton;

namespace tess {

class TScrollingText;

class TfrmAboutBox : public QDialog {
    Q_OBJECT

public:
    explicit TfrmAboutBox(QWidget *parent = nullptr);
    ~TfrmAboutBox() override;

    // The 22 credit lines with their markup (see TScrollingText).
    const QStringList &Credits() const { return FCredits; }

    QWidget *Panel1 = nullptr;
    QPushButton *Button1 = nullptr;
    TScrollingText *ScrollText = nullptr;

    // Starts the scrolling where it last stopped.
    void FormActivate();

protected:
    void showEvent(QShowEvent *event) override;
    void hideEvent(QHideEvent *event) override;
    void changeEvent(QEvent *event) override;

private:
    void FormCreate();
    // The title, the credits and the button in the language in force.
    void RetranslateUi();

    QStringList FCredits;
};

} // namespace tess
