#pragma once

#include <QString>
#include <QWidget>

class QHBoxLayout;
class QLabel;
class QToolButton;

namespace zentrix {

// The blue bar at the top of a page: an optional back arrow, a title with
// an optional second line, and icon buttons on the right.
class PageBar : public QWidget {
    Q_OBJECT
public:
    explicit PageBar(QWidget *parent = nullptr);

    void setTitle(const QString &title);
    void setSubtitle(const QString &subtitle);
    QString title() const;
    QString subtitle() const;
    // Shows the back arrow (objectName "backButton"); it emits backRequested.
    void setBackVisible(bool visible);
    // Adds an icon button on the right with a tool tip.
    QToolButton *addAction(const QString &glyph, const QString &toolTip, const QString &objectName);

Q_SIGNALS:
    void backRequested();

private:
    QToolButton *m_back;
    QLabel *m_title;
    QLabel *m_subtitle;
    QHBoxLayout *m_actions;
};

} // namespace zentrix
