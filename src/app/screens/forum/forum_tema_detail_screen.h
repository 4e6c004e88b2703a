#pragma once

#include "models/forum/forum_models.h"

#include <QHash>
#include <QImage>
#include <QString>
#include <QWidget>

#include <QCoroTask>

#include <optional>

class QFrame;
class QLabel;
class QPlainTextEdit;
class QPushButton;
class QToolButton;

namespace zentrix {
class AppContext;
class CardListView;
class FormHold;
class LoadStateView;
class PageBar;
class PageWork;
} // namespace zentrix

namespace zentrix::forum {

class ContributiiModel;

// One topic of the forum: its card with the author's files, every other
// contribution grouped by author, and a composer for a reply with an
// optional file. Outside pupil mode its menu opens the participants, and
// the topic's manager pins, locks and edits it and adds files to it; every
// user edits his own replies and deletes his own files. Pictures open in
// the viewer, other files in the system's viewer.
class ForumTemaDetailScreen : public QWidget {
    Q_OBJECT
public:
    // The largest file sent: 1.5 MiB.
    static constexpr qint64 kMaxFileBytes = 1572864;
    static inline const QString kFileFilter = QStringLiteral("Fișiere (*.pdf *.jpg *.jpeg *.png)");
    static inline const QString kNuSeDeschide =
        QStringLiteral("Nu s-a putut deschide automat. URL copiat în clipboard.");

    ForumTemaDetailScreen(AppContext &context, int idTema, bool esteElev, QWidget *parent = nullptr);
    ~ForumTemaDetailScreen() override;

    int idTema() const { return m_idTema; }
    bool esteElev() const { return m_esteElev; }
    const std::optional<ForumTemaDetaliu> &detaliu() const { return m_detaliu; }
    bool isBusy() const { return m_busy; }
    QString pickedFile() const { return m_picked; }

    void reload();
    // The composer: choose a file, send the text and the file.
    void pickFile();
    void dropPickedFile();
    void trimite();
    // The topic card's button: a file for the topic itself.
    void uploadLaTema();
    void editeazaRaspuns(const ForumRaspuns &raspuns);
    void editeazaTema();
    // "pin" or "lock": the opposite of the topic's state is sent.
    void control(const QString &ce);
    void showParticipanti();
    void deschideFisier(const ForumFisier &fisier);
    // A file not opened here: its address goes to the clipboard, and the
    // page says so.
    void copyUnopenedAddress(const QString &address);
    void stergeFisier(const ForumFisier &fisier);
    void showMenu();

    // "Fișierul depășește limita de 1,5 MB (1953.1 KB)".
    static QString sizeLimitText(qint64 bytes);

private:
    void render(ForumTemaDetaliu detaliu);
    void setBusy(bool busy);
    void updateComposer();
    void fetchPreviews();
    // A file from the dialog within the size limit; empty when none.
    QString chooseFile();
    void onContribAction(ContributiiModel *model, int row, const QString &action);

    AppContext &m_context;
    int m_idTema;
    bool m_esteElev;
    PageWork *m_work;
    PageBar *m_bar;
    QToolButton *m_menuButton;
    LoadStateView *m_body;
    QLabel *m_pin;
    QLabel *m_lock;
    QLabel *m_titlu;
    QLabel *m_continut;
    QLabel *m_autor;
    QLabel *m_clasa;
    QPushButton *m_upload;
    QLabel *m_fisiereHeading;
    CardListView *m_fisiereTema;
    ContributiiModel *m_fisiereModel;
    QLabel *m_contribHeading;
    QLabel *m_nicio;
    CardListView *m_contributii;
    ContributiiModel *m_contribModel;
    QFrame *m_composer;
    QFrame *m_chip;
    // The reply and its file, held while the reply is sent.
    FormHold *m_replyHold = nullptr;
    QLabel *m_chipMark;
    QLabel *m_chipName;
    QToolButton *m_attach;
    QPlainTextEdit *m_text;
    QPushButton *m_send;

    std::optional<ForumTemaDetaliu> m_detaliu;
    QString m_picked;
    bool m_busy = false;
    // A reply whose text is on the server while its file did not go: a new
    // try sends the file to it instead of posting the text again.
    struct PendingReply {
        QString text;
        std::optional<int> idRaspuns;
    };
    std::optional<PendingReply> m_pending;
    QHash<int, QImage> m_previews;
};

} // namespace zentrix::forum
