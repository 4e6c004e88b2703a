#pragma once

#include <QWidget>

class QTabWidget;
class QToolButton;

namespace zentrix {
class AppContext;
class PageBar;
} // namespace zentrix

namespace zentrix::teste {

// The teacher's questionnaire area, pushed by the teacher home: three tabs
// ("Creare", "Bibliotecă", "Lansare"), each loading its own data, and a top
// bar action that opens the subjects and chapters page. A save in the
// creation tab closes the area.
class ChestionareScreen : public QWidget {
    Q_OBJECT
public:
    explicit ChestionareScreen(AppContext &context, QWidget *parent = nullptr);

    QTabWidget *tabs() const { return m_tabs; }

private:
    void close();
    void openDiscipline();

    AppContext &m_context;
    PageBar *m_bar;
    QTabWidget *m_tabs;
};

} // namespace zentrix::teste
