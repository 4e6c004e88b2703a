#include "widgets/theme.h"

#include <QApplication>
#include <QLocale>
#include <QPalette>
#include <QStyleFactory>

namespace zentrix {

QString AppTheme::css(const QColor &color)
{
    if (color.alpha() == 255)
        return color.name();
    return css(color, color.alphaF());
}

QString AppTheme::css(const QColor &color, double alpha)
{
    return QStringLiteral("rgba(%1,%2,%3,%4)")
        .arg(color.red())
        .arg(color.green())
        .arg(color.blue())
        .arg(QString::number(alpha, 'g', 3));
}

QString AppTheme::textStyle(int size, const QColor &color, bool bold)
{
    QString style = QStringLiteral("font-size: %1px;").arg(size);
    if (color.isValid())
        style += QStringLiteral(" color: %1;").arg(css(color));
    if (bold)
        style += QStringLiteral(" font-weight: bold;");
    return style;
}

QString AppTheme::styleSheet()
{
    return QStringLiteral(R"(
QMainWindow, QDialog { background: #F0F2F5; }
QWidget#appBar { background: #1565C0; }
QWidget#appBar QLabel { color: #FFFFFF; }
QLabel#appBarTitle { font-size: 17px; font-weight: bold; }
QPushButton {
  background: #1565C0; color: #FFFFFF; border: none; border-radius: 6px;
  min-width: 120px; min-height: 40px; padding: 0 14px; font-size: 13px; font-weight: bold;
}
QPushButton:hover { background: #1976D2; }
QPushButton:pressed { background: #0D47A1; }
QPushButton:disabled { background: #BDBDBD; color: #F5F5F5; }
QPushButton[flat="true"], QPushButton[textButton="true"] {
  background: transparent; color: #1565C0; min-width: 0; min-height: 32px;
}
QPushButton[segment="true"] {
  min-width: 40px; background: #FFFFFF; color: #1565C0; border: 1px solid #9E9E9E; border-radius: 0;
  font-size: 16px;
}
QPushButton[segment="true"]:checked { background: #D6E3FF; color: #001B3E; }
QPushButton[flat="true"]:hover, QPushButton[textButton="true"]:hover { background: rgba(21,101,192,0.08); }
QLineEdit, QPlainTextEdit, QTextEdit, QComboBox, QSpinBox, QDoubleSpinBox, QDateEdit {
  background: #FFFFFF; border: 1px solid #9E9E9E; border-radius: 6px; padding: 8px 12px;
}
QLineEdit:focus, QPlainTextEdit:focus, QTextEdit:focus, QComboBox:focus { border: 2px solid #1565C0; }
QFrame[card="true"] { background: #FFFFFF; border-radius: 8px; }
QHeaderView::section {
  background: #0D47A1; color: #FFFFFF; font-size: 12px; font-weight: bold; padding: 6px 12px; border: none;
}
QTableView, QTableWidget { background: #FFFFFF; font-size: 12px; color: rgba(0,0,0,0.87);
  selection-background-color: rgba(21,101,192,0.15); selection-color: rgba(0,0,0,0.87); gridline-color: #E0E0E0; }
QComboBox::drop-down { border: none; width: 26px; }
QScrollBar:vertical { background: transparent; width: 10px; margin: 0; }
QScrollBar:horizontal { background: transparent; height: 10px; margin: 0; }
QScrollBar::handle:vertical, QScrollBar::handle:horizontal { background: #BDBDBD; border-radius: 5px; min-height: 24px; min-width: 24px; }
QScrollBar::handle:hover { background: #9E9E9E; }
QScrollBar::add-line, QScrollBar::sub-line { width: 0; height: 0; }
QScrollBar::add-page, QScrollBar::sub-page { background: transparent; }
QTabBar::tab { background: #1565C0; color: rgba(255,255,255,0.7); padding: 10px 18px; border: none; }
QTabBar::tab:selected { color: #FFFFFF; border-bottom: 2px solid #FFFFFF; }
)");
}

void AppTheme::apply(QApplication &app)
{
    QLocale::setDefault(QLocale(QLocale::Romanian, QLocale::Romania));
    app.setStyle(QStyleFactory::create(QStringLiteral("Fusion")));
    QPalette palette = app.palette();
    palette.setColor(QPalette::Window, background);
    palette.setColor(QPalette::Base, surface);
    palette.setColor(QPalette::Highlight, primary);
    palette.setColor(QPalette::HighlightedText, Qt::white);
    palette.setColor(QPalette::Button, primary);
    palette.setColor(QPalette::ButtonText, Qt::white);
    palette.setColor(QPalette::Link, primary);
    app.setPalette(palette);
    app.setStyleSheet(styleSheet());
}

} // namespace zentrix
