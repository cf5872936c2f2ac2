// The user manual inside the program (Help -> User manual): the manual
// bundled with the program, its headings as a table of contents beside the
// text, and a find box. The window is not modal, so the manual can stay open
// beside the traverse.
#pragma once

#include <QDialog>
#include <QString>

#include <vector>

class QLabel;
class QLineEdit;
class QTextBrowser;
class QPushButton;
class QTreeWidget;
class QTreeWidgetItem;

namespace tess {

class TfrmManual : public QDialog {
    Q_OBJECT
public:
    // Loads the bundled manual (or, when the program was built without it,
    // a line saying so).
    explicit TfrmManual(QWidget *owner = nullptr);

    // The manual bundled with the program, in Markdown; empty when missing.
    static QString BundledManual();

    // Shows markdown in place of the manual and makes its table of contents.
    void SetManual(const QString &markdown);

    // Brings the section whose heading reads heading to the top of the text
    // and selects it in the contents; false, and nothing moves, when there
    // is none.
    bool ShowSection(const QString &heading);

    // Selects the next place, after the cursor, where text occurs (from the
    // start again after the last); false when it occurs nowhere.
    bool FindNext(const QString &text);

    QTreeWidget *Contents;
    QTextBrowser *Text;
    QLineEdit *FindText;
    QLabel *FindStatus;

protected:
    void changeEvent(QEvent *event) override;

private:
    void ShowItem(QTreeWidgetItem *item);
    // The title, the find box's hint and the buttons in the language in force.
    void RetranslateUi();

    QPushButton *FFindButton = nullptr;
    QPushButton *FCloseButton = nullptr;

    // The document's position of each heading, by its item's index in
    // HeadingItems.
    std::vector<int> FHeadingPositions;
    std::vector<QTreeWidgetItem *> FHeadingItems;
};

// Shows the manual window of owner (one per owner, made on first use) and
// brings it to the front.
TfrmManual *ShowManual(QWidget *owner);

} // namespace tess
