#include "widgets/ThinkingBox.h"

#include <QApplication>
#include <QFontMetricsF>
#include <QFrame>
#include <QLabel>
#include <QProgressBar>
#include <QScreen>

#include <cmath>

namespace tess {

namespace {

constexpr int BarPanelHeight = 24;

TThinking_box *GThinkingBox = nullptr;
QSize GCharExtent;

// The box is disabled so that it never takes input; its text must still read
// as normal text, not greyed out.
void UseActiveColoursWhenDisabled(QWidget *widget) {
    QPalette palette = widget->palette();
    for (int role = 0; role < QPalette::NColorRoles; ++role) {
        const auto colorRole = static_cast<QPalette::ColorRole>(role);
        palette.setColor(QPalette::Disabled, colorRole, palette.color(QPalette::Active, colorRole));
    }
    widget->setPalette(palette);
}

QFrame *LoweredPanel(QFrame *frame) {
    frame->setFrameStyle(QFrame::Panel | QFrame::Sunken);
    frame->setLineWidth(1);
    frame->setEnabled(false);
    return frame;
}

void ShowBox(QWidget *form, const QString &msg, bool withBar) {
    TThinking_box *box = Thinking_box();
    QPoint origin(0, 0);
    QSize area;
    if (form) {
        origin = form->mapToGlobal(QPoint(0, 0));
        area = form->rect().size();
    } else if (const QScreen *screen = QGuiApplication::primaryScreen()) {
        area = screen->geometry().size();
    }
    const QRect bounds = ThinkingGeometry(GCharExtent, static_cast<int>(msg.length()), withBar, origin, area);

    box->barpanel->hide();
    if (withBar) {
        box->barpanel->resize(bounds.width(), BarPanelHeight);
        box->bar->setGeometry(8, box->bar->y(), bounds.width() - 16, box->bar->height());
    }
    box->setGeometry(bounds);
    box->think_msg->setText(msg);
    if (withBar)
        box->barpanel->show();
    box->ArrangePanels();

    box->show();
    box->repaint();
    // The caller keeps the event loop busy; let the window system map and
    // draw the box now, without handing the user's input to anyone.
    QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
}

} // namespace

QFont ThinkingFont() {
    QFont font(QStringLiteral("DejaVu Sans Mono"));
    font.setStyleHint(QFont::Monospace);
    font.setFixedPitch(true);
    font.setPixelSize(12);
    font.setHintingPreference(QFont::PreferFullHinting);
    return font;
}

QRect ThinkingGeometry(QSize charExtent, int messageLength, bool withBar, QPoint origin, QSize areaSize) {
    const int w = charExtent.width() * messageLength + 12;
    const int h = charExtent.height() + (withBar ? 30 : 6);
    // C++ integer division truncates toward zero, as the placement requires.
    const int x = (areaSize.width() - w) / 2;
    const int y = (areaSize.height() - h) / 2;
    return QRect(origin.x() + x, origin.y() + y, w, h);
}

TThinking_box::TThinking_box()
    : QWidget(nullptr, Qt::Tool | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint |
                           Qt::WindowDoesNotAcceptFocus) {
    setAttribute(Qt::WA_ShowWithoutActivating);
    setFocusPolicy(Qt::NoFocus);
    setFont(ThinkingFont());
    UseActiveColoursWhenDisabled(this);

    think_msg = new QLabel(QStringLiteral("You should not see this"), this);
    LoweredPanel(think_msg);
    think_msg->setAlignment(Qt::AlignCenter);

    barpanel = LoweredPanel(new QFrame(this));
    barpanel->hide();
    bar = new QProgressBar(barpanel);
    bar->setGeometry(59, 4, 150, 13);
    bar->setRange(0, 100);
    bar->setTextVisible(false);

    setEnabled(false);
    resize(272, 98);
    ArrangePanels();
}

void TThinking_box::ArrangePanels() {
    // barpanel's visibility is its own; the box itself may still be hidden.
    const bool withBar = !barpanel->isHidden();
    const int messageHeight = withBar ? height() - BarPanelHeight : height();
    think_msg->setGeometry(0, 0, width(), messageHeight);
    barpanel->setGeometry(0, messageHeight, width(), BarPanelHeight);
}

void TThinking_box::resizeEvent(QResizeEvent *event) {
    QWidget::resizeEvent(event);
    ArrangePanels();
}

void CreateThinkingBox() {
    if (GThinkingBox)
        return;
    GThinkingBox = new TThinking_box();
    // Whole pixels, rounded up, so that a message of n characters always fits
    // in n character widths even if the face has fractional advances.
    const QFontMetricsF metrics(GThinkingBox->think_msg->font());
    GCharExtent = QSize(static_cast<int>(std::ceil(metrics.horizontalAdvance(QStringLiteral("8")))),
                        static_cast<int>(std::ceil(metrics.height())));
}

void FreeThinkingBox() {
    delete GThinkingBox;
    GThinkingBox = nullptr;
}

TThinking_box *Thinking_box() {
    CreateThinkingBox();
    return GThinkingBox;
}

QSize CharExtent() {
    CreateThinkingBox();
    return GCharExtent;
}

void Thinking(QWidget *form, const QString &msg) { ShowBox(form, msg, false); }

void Thinking_bar(QWidget *form, const QString &msg) { ShowBox(form, msg, true); }

void Stopped_thinking() {
    if (!GThinkingBox)
        return;
    GThinkingBox->hide();
    GThinkingBox->barpanel->hide();
}

} // namespace tess
