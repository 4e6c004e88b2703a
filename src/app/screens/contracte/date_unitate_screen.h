#pragma once

#include <QList>
#include <QString>
#include <QWidget>

class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QVBoxLayout;

namespace zentrix {
class AppContext;
class FormHold;
class LoadStateView;
class PageWork;
} // namespace zentrix

namespace zentrix::contracte {

// "Date unitate școlară": the unit's own identification data as the main
// server keeps them (name, fiscal and SIRUES codes, address, contact, the
// county school authority), which head every generated document. Loads
// with the main sign-in, saves the eight fields trimmed; a refused save
// keeps what was typed and says so above the form, over no caption.
class DateUnitateScreen : public QWidget {
    Q_OBJECT
public:
    static inline const QString kSesiuneLipsa = QStringLiteral("Sesiune lipsă");
    static inline const QString kSalvat = QStringLiteral("✓ Datele unității au fost actualizate");

    // The keys of the unit record, in the order they are sent.
    static const QStringList &keys();

    explicit DateUnitateScreen(AppContext &context, QWidget *parent = nullptr);

    void load();
    void save();
    bool isSaving() const { return m_saving; }
    // The field of a key ("UNITATEA_PJ", "cif", ...).
    QWidget *field(const QString &key) const;
    QString fieldText(const QString &key) const;

Q_SIGNALS:
    // The server took the data; the page then closes.
    void saved();

private:
    QWidget *buildForm();
    void setSaving(bool saving);

    AppContext &m_context;
    PageWork *m_work;
    LoadStateView *m_view;
    QList<QWidget *> m_fields;
    QPushButton *m_save = nullptr;
    // The form, held while it is saved.
    FormHold *m_hold = nullptr;
    // Where a refused save's message shows, above the form.
    QVBoxLayout *m_messages = nullptr;
    bool m_saving = false;
};

} // namespace zentrix::contracte
