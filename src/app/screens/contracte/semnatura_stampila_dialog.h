#pragma once

#include <QByteArray>
#include <QDialog>
#include <QString>

#include <optional>

class QLabel;
class QPushButton;
class QStackedWidget;
class QWidget;

namespace zentrix {
class AppContext;
class PageWork;
} // namespace zentrix

namespace zentrix::contracte {

// "Semnătură & Ștampilă": the unit's signature and stamp pictures that
// contracts can carry, loaded together when the dialog opens; each tile
// adds or replaces its picture from an image file and deletes it at once.
// While an upload or deletion waits for the server its button shows it
// works; a refused or failed one (a request that never answered ends at
// its time-out) shows its message in the dialog's own place above
// "Închide", until the next upload or deletion starts, and keeps the
// picture.
class SemnaturaStampilaDialog : public QDialog {
    Q_OBJECT
public:
    enum class Kind { Semnatura, Stampila };

    SemnaturaStampilaDialog(AppContext &context, QWidget *parent);

    bool isLoading() const { return m_loading; }
    bool hasImage(Kind kind) const { return !image(kind).isEmpty(); }
    // Whether an upload or deletion of the tile waits for the server.
    bool isBusy(Kind kind) const;

    void upload(Kind kind);
    void remove(Kind kind);

private:
    struct Tile {
        QLabel *picture = nullptr;
        QLabel *state = nullptr;
        QPushButton *add = nullptr;
        QPushButton *remove = nullptr;
    };

    QWidget *buildTile(Kind kind);
    void refreshTile(Kind kind);
    void load();
    const QByteArray &image(Kind kind) const;
    void setImage(Kind kind, QByteArray bytes);
    // While the tile's write waits: the button pressed shows it works, the
    // tile's other button is disabled.
    void setTileBusy(Kind kind, QPushButton *pressed, bool busy);

    AppContext &m_context;
    PageWork *m_work;
    bool m_loading = true;
    QByteArray m_semnatura;
    QByteArray m_stampila;
    QStackedWidget *m_stack;
    Tile m_tiles[2];
    bool m_busy[2] = {false, false};
};

} // namespace zentrix::contracte
