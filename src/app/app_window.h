#pragma once

#include <QMainWindow>

namespace zentrix {

class AppContext;

// The program's single window.
class AppWindow : public QMainWindow {
    Q_OBJECT
public:
    explicit AppWindow(AppContext &context, QWidget *parent = nullptr);

private:
    AppContext &m_context;
};

} // namespace zentrix
