// A filled input grid shown offscreen at scale 1, as the main window sets it up.
#pragma once

#include "grid/widgets/TravGrid.h"
#include "tests/grid/GridWidgetTestSupport.h"

#include <QSignalSpy>

#include <memory>
#include <string>

namespace tess::test {

class TravGridTest : public QtWidgetTest {
protected:
    void SetUp() override {
        grid = std::make_unique<TTravGrid>(nullptr, 1.0);
        grid->beginUpdate();
        grid->FillUnselectedCell();
        grid->endUpdate();
        grid->resize(1300, 600);
        grid->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(grid.get()));
        grid->activateWindow();
        grid->setFocus();
        changes = std::make_unique<QSignalSpy>(grid.get(), &TTravGrid::OnContentChange);
    }
    void TearDown() override {
        changes.reset();
        grid.reset();
    }

    // Makes (col, row) current; fails the test when the grid refuses it.
    void Start(int col, int row) { ASSERT_TRUE(grid->MoveTo(col, row)) << "(" << col << ", " << row << ")"; }
    // Types text as a person does: the first key opens the editor, the
    // rest go to the editor.
    void Type(const std::string &text) {
        for (char ch : text) {
            QWidget *target = grid->cellEditor() != nullptr ? grid->cellEditor() : grid.get();
            QTest::keyClick(target, ch);
        }
    }
    // Return in the editor: the view finishes the edit from its event loop.
    void PressReturn() {
        ASSERT_NE(grid->cellEditor(), nullptr);
        QTest::keyClick(grid->cellEditor(), Qt::Key_Return);
        QCoreApplication::processEvents();
    }
    std::pair<int, int> Current() const { return {grid->Col(), grid->Row()}; }
    QPoint CellCenter(int col, int row) const { return grid->cellRect(col, row).center(); }
    std::string Mark() const { return grid->Table().UnselectedMark(); }

    std::unique_ptr<TTravGrid> grid;
    std::unique_ptr<QSignalSpy> changes;
};

} // namespace tess::test
