/*
 * Shows a Markdown text beside a tree of its headings, with a search line below. SetManual loads
 * the text and walks its blocks to build the tree along with two parallel lists, heading positions
 * and tree items, in document order. ShowItem uses them to go from a tree item to its place in the
 * text, and FindNext goes the other way, from a match to the heading above it. The text cursor is
 * shared: choosing a section moves it, and the next search starts from there.
 */
#include "ui/windows/ManualWindow.h"

#include <QAbstractTextDocumentLayout>
#include <QDesktopServices>
#include <QFile>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollBar>
#include <QSplitter>
#include <QTextBlock>
#include <QTextBrowser>
#include <QTextDocument>
#include <QTreeWidget>
#include <QVBoxLayout>

#include <algorithm>

namespace tess {

namespace {

constexpr QLatin1StringView ManualResource(":/manual/manual.md");
const char *const ManualObjectName = "frmManual";

} // namespace

TfrmManual::TfrmManual(QWidget *owner) : QDialog(owner, Qt::Window) {
    setObjectName(QLatin1String(ManualObjectName));
    setSizeGripEnabled(true);

    Contents = new QTreeWidget(this);
    Contents->setObjectName(QStringLiteral("Contents"));
    Contents->setHeaderHidden(true);
    Contents->setColumnCount(1);
    Contents->header()->setStretchLastSection(true);
    Text = new QTextBrowser(this);
    Text->setObjectName(QStringLiteral("Text"));
    // Web links open in the desktop's browser, links within the manual
    // move to their place; a link to a file of the source tree leads nowhere
    // in an installed program and is left alone.
    Text->setOpenLinks(false);
    connect(Text, &QTextBrowser::anchorClicked, this, [this](const QUrl &url) {
        const QString scheme = url.scheme();
        if (scheme == QLatin1String("http") || scheme == QLatin1String("https") || scheme == QLatin1String("mailto"))
            QDesktopServices::openUrl(url);
        else if (url.isRelative() && url.path().isEmpty() && url.hasFragment())
            Text->scrollToAnchor(url.fragment());
    });

    auto *splitter = new QSplitter(this);
    splitter->addWidget(Contents);
    splitter->addWidget(Text);
    splitter->setStretchFactor(0, 0);
    splitter->setStretchFactor(1, 1);
    splitter->setSizes({260, 640});

    FindText = new QLineEdit(this);
    FindText->setObjectName(QStringLiteral("FindText"));
    FindText->setClearButtonEnabled(true);
    auto *findButton = new QPushButton(this);
    FFindButton = findButton;
    FindStatus = new QLabel(this);
    auto *closeButton = new QPushButton(this);
    FCloseButton = closeButton;
    // Has to come after the find box and both buttons exist, since it sets their texts through the
    // member pointers.
    RetranslateUi();
    connect(closeButton, &QPushButton::clicked, this, &QDialog::close);
    const auto find = [this] { FindNext(FindText->text()); };
    connect(FindText, &QLineEdit::returnPressed, this, find);
    connect(findButton, &QPushButton::clicked, this, find);

    auto *bar = new QHBoxLayout;
    bar->addWidget(FindText, 1);
    bar->addWidget(findButton);
    bar->addWidget(FindStatus, 1);
    bar->addWidget(closeButton);
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(splitter, 1);
    layout->addLayout(bar);

    // A click and an activation, such as Enter on the keyboard, both lead to ShowItem. Where one
    // action sends both signals the second call just goes to the same place again.
    connect(Contents, &QTreeWidget::itemClicked, this, [this](QTreeWidgetItem *item) { ShowItem(item); });
    connect(Contents, &QTreeWidget::itemActivated, this, [this](QTreeWidgetItem *item) { ShowItem(item); });

    const QString manual = BundledManual();
    SetManual(manual.isEmpty() ? tr("# User manual\n\nThis copy of the program was built "
                                                "without its manual.\n")
                               : manual);
    resize(960, 680);
}

// A resource that cannot be opened and one that is empty both give an empty string, which the
// constructor answers with its replacement text.
QString TfrmManual::BundledManual() {
    QFile file{QString(ManualResource)};
    if (!file.open(QIODevice::ReadOnly))
        return {};
    return QString::fromUtf8(file.readAll());
}

void TfrmManual::SetManual(const QString &markdown) {
    Text->setMarkdown(markdown);
    // Clearing the tree deletes its items, so the pointers in FHeadingItems are dead from here
    // until that list is cleared too.
    Contents->clear();
    FHeadingPositions.clear();
    FHeadingItems.clear();
    // Each heading under the nearest one above it of a higher level.
    std::vector<QTreeWidgetItem *> parents;
    for (QTextBlock block = Text->document()->begin(); block.isValid(); block = block.next()) {
        const int level = block.blockFormat().headingLevel();
        if (level <= 0)
            continue;
        const QString heading = block.text().trimmed();
        if (heading.isEmpty())
            continue;
        // The back of parents is the latest heading still open. For levels 1, 2, 3, 2 the last
        // heading removes the 3 and the first 2 and goes under the 1. A level 3 directly after a
        // level 1 removes nothing and becomes its child, so skipped levels do no harm.
        while (!parents.empty() && parents.back()->data(0, Qt::UserRole + 1).toInt() >= level)
            parents.pop_back();
        auto *item = parents.empty() ? new QTreeWidgetItem(Contents) : new QTreeWidgetItem(parents.back());
        item->setText(0, heading);
        // The size before the push_back is the index this heading is about to get in both lists.
        // The two must grow together, and in document order, because FindNext searches the
        // positions by bisection.
        item->setData(0, Qt::UserRole, static_cast<int>(FHeadingItems.size()));
        item->setData(0, Qt::UserRole + 1, level);
        FHeadingPositions.push_back(block.position());
        FHeadingItems.push_back(item);
        parents.push_back(item);
    }
    Contents->expandAll();
}

void TfrmManual::ShowItem(QTreeWidgetItem *item) {
    if (item == nullptr)
        return;
    const int index = item->data(0, Qt::UserRole).toInt();
    if (index < 0 || index >= static_cast<int>(FHeadingPositions.size()))
        return;
    const QTextBlock block = Text->document()->findBlock(FHeadingPositions[static_cast<std::size_t>(index)]);
    // Moving the cursor to the heading also makes the next FindNext start from this section.
    QTextCursor cursor(block);
    Text->setTextCursor(cursor);
    // The heading at the top, not merely somewhere in view.
    const QRectF place = Text->document()->documentLayout()->blockBoundingRect(block);
    // The scroll bar limits the value to its range, so a heading on the last page may stay below
    // the top edge.
    Text->verticalScrollBar()->setValue(static_cast<int>(place.top()));
    Contents->setCurrentItem(item);
}

bool TfrmManual::ShowSection(const QString &heading) {
    // The comparison is exact, case included. When two sections have the same heading, the first
    // in the document is shown.
    for (QTreeWidgetItem *item : FHeadingItems) {
        if (item->text(0) == heading) {
            ShowItem(item);
            return true;
        }
    }
    return false;
}

bool TfrmManual::FindNext(const QString &text) {
    if (text.isEmpty()) {
        FindStatus->clear();
        return false;
    }
    // The search runs forward from the cursor and, with no flags given, ignores case. A match
    // becomes the selection, so the next call continues behind it.
    bool found = Text->find(text);
    if (!found) {
        // From the start again.
        QTextCursor start = Text->textCursor();
        // If the second search fails as well, the cursor stays here at the start and the former
        // selection is gone.
        start.movePosition(QTextCursor::Start);
        Text->setTextCursor(start);
        found = Text->find(text);
    }
    FindStatus->setText(found ? QString() : tr("\"%1\" is not in the manual.").arg(text));
    if (found) {
        // The contents show the section the place is in.
        const int at = Text->textCursor().selectionStart();
        // upper_bound gives the first heading after the match, so the one before it owns the
        // match. With headings at 0, 40 and 90, a match at 40 finds 90 and steps back to 40. A
        // match above the first heading leaves the contents as they were. Setting the current item
        // sends neither itemClicked nor itemActivated, so ShowItem does not run and scroll the
        // match away.
        const auto after = std::upper_bound(FHeadingPositions.begin(), FHeadingPositions.end(), at);
        if (after != FHeadingPositions.begin())
            Contents->setCurrentItem(FHeadingItems[static_cast<std::size_t>(after - FHeadingPositions.begin() - 1)]);
    }
    return found;
}

TfrmManual *ShowManual(QWidget *owner) {
    // Found by the object name the constructor sets. Closing the window merely hides it, so a
    // later call gets the same window back with its place in the text.
    TfrmManual *window = owner != nullptr ? owner->findChild<TfrmManual *>(QLatin1String(ManualObjectName),
                                                                            Qt::FindDirectChildrenOnly)
                                          : nullptr;
    if (window == nullptr)
        window = new TfrmManual(owner);
    window->show();
    // show() does nothing for a window already visible; these two calls bring it out from behind
    // others.
    window->raise();
    window->activateWindow();
    return window;
}

void TfrmManual::RetranslateUi() {
    setWindowTitle(tr("User manual"));
    FindText->setPlaceholderText(tr("Find in the manual"));
    FFindButton->setText(tr("&Find next"));
    FCloseButton->setText(tr("Close"));
}

void TfrmManual::changeEvent(QEvent *event) {
    QDialog::changeEvent(event);
    if (event->type() == QEvent::LanguageChange)
        RetranslateUi();
}

} // namespace tess
