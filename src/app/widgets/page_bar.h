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
    // The second line; hidden while empty.
    void setSubtitle(const QString &subtitle);
    QString title() const;
    QString subtitle() const;
    // Shows the back arrow (objectName "backButton"); it emits backRequested.
    void setBackVisible(bool visible);
    // Adds an icon button on the right with a tool tip.
    QToolButton *addAction(const QString &glyph, const QString &toolTip, const QString &objectName);

    // The parts, for bars that name or style them their own way.
    QToolButton *backButton() const { return m_back; }
    QLabel *titleLabel() const { return m_title; }
    QLabel *subtitleLabel() const { return m_subtitle; }

Q_SIGNALS:
    void backRequested();

private:
    QToolButton *m_back;
    QLabel *m_title;
    QLabel *m_subtitle;
    QHBoxLayout *m_actions;
};

} // namespace zentrix
