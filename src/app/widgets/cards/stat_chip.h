#pragma once

#include <QColor>
#include <QFrame>
#include <QString>

class QLabel;

namespace zentrix {

// A small rounded count: an icon, "label: " and a value in bold, in the
// shades of one colour (a light surface, a border, the icon and label, and
// a darker value).
class StatChip : public QFrame {
    Q_OBJECT
public:
    struct Shades {
        QColor surface;
        QColor border;
        QColor text;
        QColor value;
    };

    StatChip(const QString &glyph, const QString &label, const QString &value, const Shades &shades,
             QWidget *parent = nullptr);

    void setValue(const QString &value);
    QString label() const { return m_label; }
    QString value() const;

private:
    QString m_label;
    QLabel *m_value;
};

} // namespace zentrix
