#pragma once

#include <QWidget>

class QLabel;

namespace zentrix {

// A layer over a whole page while the server works on a long request: black
// at 35 % over everything, with a centred card holding a progress bar, the
// status text and a hint. It covers its parent and follows its size; the
// page under it takes no clicks while it shows.
class BusyOverlay : public QWidget {
    Q_OBJECT
public:
    BusyOverlay(const QString &hint, QWidget *page);

    // Shows the layer with text (defaultText when text is empty).
    void start(const QString &text, const QString &defaultText);
    void finish();
    bool isBusy() const { return isVisible(); }
    QString text() const;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
    void paintEvent(QPaintEvent *event) override;

private:
    QLabel *m_text;
};

} // namespace zentrix
