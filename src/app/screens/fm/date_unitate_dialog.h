#pragma once

#include <QDialog>
#include "models/fm/fm_unitate.h"

class QFrame;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QScrollArea;
class QPushButton;
class QWidget;

namespace zentrix {
class AppContext;
class PageWork;
} // namespace zentrix

namespace zentrix::fm {

// "Date unitate (folosite în PDF foi matricole)": the director, secretary,
// ministry line, fiscal code and letterhead printed on every document.
// "Salvează" is disabled while the row is read. A failed read is said in
// the error box (with "Reîncearcă"); the empty form can still be filled in
// and saved. After a save the dialog shows the server's verdict and closes
// with true two seconds later.
class DateUnitateDialog : public QDialog {
    Q_OBJECT
public:
    static constexpr int kCloseDelayMs = 2000;
    static inline const QString kMinisterImplicit = QStringLiteral("MINISTERUL EDUCAȚIEI ȘI CERCETĂRII");

    DateUnitateDialog(AppContext &context, QWidget *parent);

    bool isLoaded() const { return m_loaded; }

private:
    void incarca();
    void salveaza();
    void fill(const DateUnitate &data);
    void refresh();
    void fitToContent();

    AppContext &m_context;
    PageWork *m_work;
    bool m_loading = true;
    bool m_loaded = false;
    bool m_loadFailed = false;
    bool m_saving = false;
    bool m_saved = false;
    QLineEdit *m_director;
    QLineEdit *m_secretar;
    QLineEdit *m_minister;
    QLineEdit *m_cif;
    QPlainTextEdit *m_antet;
    QWidget *m_form;
    QScrollArea *m_scroll;
    QLabel *m_loadingText;
    QLabel *m_error;
    QPushButton *m_retry;
    QFrame *m_successFrame;
    QLabel *m_success;
    QPushButton *m_cancel;
    QPushButton *m_save;
};

} // namespace zentrix::fm
