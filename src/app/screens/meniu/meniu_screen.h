#pragma once

#include <QColor>
#include <QList>
#include <QString>
#include <QVariantMap>
#include <QWidget>

class QComboBox;
class QLabel;
class QProgressBar;
class QPushButton;
class QToolButton;

namespace zentrix {

class AppContext;
class PageBar;
class PageWork;

} // namespace zentrix

namespace zentrix::meniu {

// The home page of a school (secretariat) account: who is signed in, the
// school year the secretariat screens work in, one tile per module, the
// contact invitation and sign-out.
class MeniuScreen : public QWidget {
    Q_OBJECT
public:
    struct Tile {
        QString label; // two lines
        QString glyph;
        QColor color;
        // Enabled only once a school year is chosen.
        bool needsYear;
        QString location;
        QVariantMap extra;
    };

    // The tiles in reading order: three rows of three, then a row of two.
    static QList<Tile> tiles();
    static constexpr int kTilesPerRow = 3;
    static constexpr int kMaxContentWidth = 760;

    explicit MeniuScreen(AppContext &context, QWidget *parent = nullptr);

    // "ZENTRIX III - BC - Bacău  v1.11.4" (code and name empty without a user).
    QString titleText() const;
    QComboBox *yearBox() const { return m_years; }
    const QList<QToolButton *> &tileButtons() const { return m_tiles; }

private:
    void refresh();
    void chooseYear(int index);
    void openTile(int index);
    void openContact();
    void signOut();
    QWidget *buildTiles(QWidget *parent);
    QWidget *buildContactBlock(QWidget *parent);

    AppContext &m_context;
    PageWork *m_work;
    PageBar *m_bar;
    QProgressBar *m_loading;
    QComboBox *m_years;
    QList<QToolButton *> m_tiles;
};

} // namespace zentrix::meniu
