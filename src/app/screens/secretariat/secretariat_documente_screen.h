#pragma once

#include "screens/secretariat/secretariat_dialogs.h"

#include <QHash>
#include <QString>
#include <QWidget>

class QLabel;
class QPushButton;
class QVBoxLayout;

namespace zentrix {

class AppContext;
class CardListView;
struct ClasaSecretariat;
struct ElevSecretariat;
class LoadStateView;
class PageWork;

namespace secretariat {

struct AdeverintaInputs;
struct SituatieInputs;
class ClasaListModel;
class ElevListModel;

// The secretariat's documents for one pupil: pick a class of the selected
// school year, then a pupil, and issue a certificate of enrolment or a
// school situation. A dialog asks for what the server does not hold; the
// pupil's and the school's data come from the server; the PDF is written
// into the secretariat folder and opened with the default application.
class SecretariatDocumenteScreen : public QWidget {
    Q_OBJECT
public:
    static inline const QString kTitle = QStringLiteral("Secretariat — Documente elev");

    explicit SecretariatDocumenteScreen(AppContext &context, QWidget *parent = nullptr);

    CardListView *classList() const { return m_classes; }
    CardListView *pupilList() const { return m_pupils; }
    QPushButton *certificateButton() const { return m_certificate; }
    QPushButton *situationButton() const { return m_situation; }
    // The busy cover shown while a document is built.
    QWidget *busyCover() const { return m_busy; }

private:
    enum class Kind { Adeverinta, Situatie };

    void loadClasses();
    void selectClass(int row);
    void selectElev(int row);
    // Asks for the document's values, then starts it.
    void generate(Kind kind);
    void start(Kind kind, const ClasaSecretariat &clasa, const ElevSecretariat &elev,
               const AdeverintaInputs &adeverinta, const SituatieInputs &situatie);
    void setGenerating(bool on, const QString &text = {});
    void refreshSelection();
    // Whose document a dialog is for: the kind, the class and the pupil.
    static QString draftKey(Kind kind, const ClasaSecretariat &clasa, const ElevSecretariat &elev);

    AppContext &m_context;
    PageWork *m_work;
    ClasaListModel *m_classModel;
    ElevListModel *m_pupilModel;
    LoadStateView *m_classState;
    LoadStateView *m_pupilState;
    CardListView *m_classes;
    CardListView *m_pupils;
    QLabel *m_classTitle;
    QLabel *m_pupilTitle;
    QWidget *m_selectedCard;
    QLabel *m_selectedName;
    QLabel *m_selectedLine;
    QWidget *m_hintCard;
    QPushButton *m_certificate;
    QPushButton *m_situation;
    QWidget *m_busy;
    QLabel *m_busyText;
    // The page's place for what opening a document says, under its lists.
    QVBoxLayout *m_messages = nullptr;
    bool m_generating = false;
    // What a document's dialog held when it was confirmed, by draftKey,
    // until that document is made: a refused document's dialog opens again
    // with what was typed.
    QHash<QString, DocumentDraft> m_drafts;
};

} // namespace secretariat
} // namespace zentrix
