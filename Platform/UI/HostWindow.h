// The desktop window that shows the phone screen: the last rendered screen scaled to the
// window, the status bar on top, mouse as one finger, keys and input-method text to the
// first responder, and F1 … F11 as the phone's own events. Qt side of the host.
#pragma once

#include <QImage>
#include <QRasterWindow>
#include <memory>

namespace pf::ui {

class HostWindow : public QRasterWindow {
public:
    explicit HostWindow(double scale);

    double scale() const { return scale_; }
    void showScreen(QImage screen);
    const QImage& screen() const { return screen_; }
    // What the window shows (the screen and the status bar) at the window's size.
    QImage composed() const;
    // Qt's name of a key as the responder chain names it ("Backspace", "Return", ...), or "".
    static const char* keyName(int qtKey);

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    bool event(QEvent* event) override;

private:
    void paint(QPainter& painter) const;
    void paintStatusBar(QPainter& painter) const;

    double scale_;
    QImage screen_;
    bool pressed_ = false;
};

}  // namespace pf::ui
