#pragma once

#include "models/contracte/contracte_documents.h"

#include <QList>
#include <QWidget>

#include <optional>

class QPushButton;
class QStackedWidget;

namespace zentrix {
class FloatingButton;
class AppContext;
class CardListView;
class FormDialog;
class LoadStateView;
class PageWork;
} // namespace zentrix

namespace zentrix::contracte {

class TemplateAdminModel;

// "Gestionare bibliotecă template-uri": the global catalogue's templates
// with their files, added, changed and deleted. The page shows the way in
// to super-administrators only; the server decides whose changes it
// accepts.
class TemplateAdminScreen : public QWidget {
    Q_OBJECT
public:
    explicit TemplateAdminScreen(AppContext &context, QWidget *parent = nullptr);
    ~TemplateAdminScreen() override;

    void load();
    const QList<TemplateGlobal> &templates() const;
    // Opens the form on a template (none: a new one); the dialog is
    // returned open.
    FormDialog *openForm(std::optional<TemplateGlobal> t);
    // Asks before deleting the template; the confirmation is returned open.
    FormDialog *confirmDelete(const TemplateGlobal &t);

protected:
    void resizeEvent(QResizeEvent *event) override;

private:
    QWidget *buildEmpty();
    void placeFab();

    AppContext &m_context;
    PageWork *m_work;
    LoadStateView *m_body;
    QStackedWidget *m_stack;
    CardListView *m_list;
    TemplateAdminModel *m_model;
    FloatingButton *m_fab;
};

} // namespace zentrix::contracte
