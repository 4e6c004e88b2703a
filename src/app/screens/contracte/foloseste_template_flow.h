#pragma once

#include "models/contracte/contracte_documents.h"
#include "models/contracte/contracte_records.h"
#include "services/contracte/template_fill_service.h"
#include "widgets/forms/date_box.h"
#include "widgets/forms/form_dialog.h"

#include <QDialog>
#include <QHash>
#include <QList>
#include <QObject>
#include <QPointer>
#include <QString>

#include <optional>

#include <QCoroTask>

class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;

namespace zentrix {
class AppContext;
class CardListView;
class PageWork;
class TextCardsModel;
} // namespace zentrix

namespace zentrix::contracte {

// "Selectează cadru / client": the unit's clients, natural persons first,
// searched by name, CNP, CIF or function and filtered by kind; opening a
// row chooses it.
class ClientPickerDialog : public QDialog {
    Q_OBJECT
public:
    enum class Kind { toate, cadre, firme };

    ClientPickerDialog(QList<Client> clients, QWidget *parent);

    // The clients listed, in order.
    QList<Client> shown() const { return m_shown; }
    std::optional<Client> chosen() const { return m_chosen; }
    void setKind(Kind kind);
    void choose(int row);

private:
    void filter();

    QList<Client> m_all;
    QList<Client> m_shown;
    std::optional<Client> m_chosen;
    Kind m_kind = Kind::toate;
    QLineEdit *m_search;
    QHash<int, QPushButton *> m_chips;
    CardListView *m_list;
    TextCardsModel *m_model;
    QLabel *m_empty;
};

// "Generează document din template": the values filled automatically, the
// client of a contract-like template, the placeholders left to the user
// and the document's title, date and notes. "Generează" fills the template
// and stores it; a refused write keeps the dialog open with what was typed.
class GenereazaDinTemplateDialog : public FormDialog {
    Q_OBJECT
public:
    static inline const QString kTitluObligatoriu = QStringLiteral("Titlul e obligatoriu");

    GenereazaDinTemplateDialog(AppContext &context, TemplateFill fill, QWidget *parent);

    const TemplateFill &fill() const { return m_fill; }
    // The field of a placeholder left to the user; null for another name.
    QLineEdit *field(const QString &name) const { return m_fields.value(name); }
    QLineEdit *titleField() const { return m_title; }
    DateBox *dateField() const { return m_date; }
    QPlainTextEdit *notesField() const { return m_notes; }
    QPushButton *clientButton() const { return m_clientButton; }
    std::optional<Client> client() const { return m_client; }
    // Chooses a client: the fields its data fills get its non-empty values.
    void setClient(const Client &client);
    // Opens the client picker (over this dialog).
    ClientPickerDialog *openClientPicker();
    // The typed fields, in placeholder order.
    QList<PlaceholderValue> typed() const;

Q_SIGNALS:
    // The store took the document.
    void generated(const GeneratedDocument &document);

private:
    void showClient();

    TemplateFill m_fill;
    QHash<QString, QLineEdit *> m_fields;
    QLineEdit *m_title = nullptr;
    DateBox *m_date = nullptr;
    QPlainTextEdit *m_notes = nullptr;
    QLabel *m_clientNote = nullptr;
    QLabel *m_clientBox = nullptr;
    QPushButton *m_clientButton = nullptr;
    std::optional<Client> m_client;
};

// One use of a library template: downloads and prepares it behind a busy
// sheet, asks in GenereazaDinTemplateDialog, then opens the stored
// document's copy and reports in the screen's snack bar. Lives as a child
// of the screen that started it and goes when it ends.
class FolosesteTemplateFlow : public QObject {
    Q_OBJECT
public:
    FolosesteTemplateFlow(AppContext &context, TemplatePersonal sablon, QWidget *screen);

    void start();
    GenereazaDinTemplateDialog *dialog() const { return m_dialog; }

Q_SIGNALS:
    // The flow ended (after its last message), whatever the outcome.
    void finished();

private:
    // The whole use, run by the flow's runner while the screen lives.
    QCoro::Task<> run();
    // Hands the stored document's file to the word processor.
    QCoro::Task<> openCreatedDocument(GeneratedDocument document);
    void finish();

    AppContext &m_context;
    TemplatePersonal m_sablon;
    // The flow is the screen's child.
    QWidget *m_screen;
    // The flow's runner over the screen (its snack bars and busy sheet); the
    // flow's child, so it goes with the flow.
    PageWork *m_work;
    QPointer<GenereazaDinTemplateDialog> m_dialog;
};

// "Folosește (creează document)" on a template of the unit's library: runs
// the whole flow over parent (its snack bars go there).
FolosesteTemplateFlow *folosesteTemplate(AppContext &context, const TemplatePersonal &sablon, QWidget *parent);

} // namespace zentrix::contracte
