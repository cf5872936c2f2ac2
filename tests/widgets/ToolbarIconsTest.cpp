#include "widgets/ToolbarIcons.h"

#include "tests/support/QtTestApp.h"

#include <QImage>

#include <set>

using namespace tess;

TEST(ToolbarIcons, ImageListFollowsTheDisplayRatio) {
    const std::pair<double, int> cases[] = {{1.0, 32}, {1.5, 32}, {1.51, 49}, {2.0, 49},
                                            {2.5, 65}, {3.0, 65}, {3.01, 32}, {4.0, 32}};
    for (const auto &[ratio, size] : cases)
        EXPECT_EQ(ChooseToolbarIconSize(ratio), size) << ratio;
}

class ToolbarIconsTest : public test::WidgetTest {};

TEST_F(ToolbarIconsTest, ThirteenDistinctVisibleIconsAtEverySize) {
    for (int size : {imlTool32Size, imlTool48Size, imlTool64Size}) {
        const std::vector<QPixmap> list = ToolbarImageList(size);
        ASSERT_EQ(list.size(), static_cast<std::size_t>(ToolbarIconCount));
        std::vector<QImage> images;
        for (int i = 0; i < ToolbarIconCount; ++i) {
            const QImage image = list[i].toImage().convertToFormat(QImage::Format_ARGB32);
            ASSERT_EQ(image.size(), QSize(size, size)) << i;
            int opaque = 0;
            std::set<QRgb> colours;
            for (int y = 0; y < size; ++y)
                for (int x = 0; x < size; ++x)
                    if (qAlpha(image.pixel(x, y)) > 200) {
                        ++opaque;
                        colours.insert(image.pixel(x, y) & 0xF0F0F0);
                    }
            // Each icon covers a good part of its square and has several colours.
            EXPECT_GT(opaque, size * size / 3) << "icon " << i << " at " << size;
            EXPECT_GE(colours.size(), 3u) << "icon " << i << " at " << size;
            EXPECT_TRUE(qAlpha(image.pixel(0, 0)) < 255 || qAlpha(image.pixel(size - 1, size - 1)) < 255)
                << "icon " << i << " has a transparent background";
            images.push_back(image);
        }
        for (int i = 0; i < ToolbarIconCount; ++i)
            for (int j = i + 1; j < ToolbarIconCount; ++j)
                EXPECT_NE(images[i], images[j]) << i << " and " << j << " at " << size;
    }
}

TEST_F(ToolbarIconsTest, IconsCarryAllThreeSizesAndBadIndexesGiveNothing) {
    for (int i = 0; i < ToolbarIconCount; ++i) {
        const QList<QSize> sizes = ToolbarIcon(i).availableSizes();
        EXPECT_TRUE(sizes.contains(QSize(32, 32)) && sizes.contains(QSize(49, 49)) && sizes.contains(QSize(65, 65)))
            << i;
    }
    EXPECT_TRUE(ToolbarPixmap(-1, 32).isNull());
    EXPECT_TRUE(ToolbarPixmap(ToolbarIconCount, 32).isNull());
    EXPECT_TRUE(ToolbarPixmap(0, 0).isNull());
}
