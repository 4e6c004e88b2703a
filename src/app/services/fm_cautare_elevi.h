#pragma once

#include "models/fm_elev.h"

#include <QList>
#include <QObject>
#include <QPointer>
#include <QString>
#include <QTimer>

#include <QCoroTask>

namespace zentrix {
class ApiService;
}

namespace zentrix::fm {

// The state of the grade-book pupil search: data (possibly empty),
// loading, or an error text.
struct CautareEleviState {
    enum class Status { Data, Loading, Error };
    Status status = Status::Data;
    QList<ElevSearchResult> elevi;
    QString error;
};

QCoro::Task<QList<ElevSearchResult>> cautaEleviInCatalog(ApiService &api, QString text);

// The grade-book pupil search of the new-document dialog: a text of two or
// more characters is searched 350 ms after the last keystroke; a shorter
// one empties the result at once. Only the newest search applies its
// answer.
class CautareEleviNotifier : public QObject {
    Q_OBJECT
public:
    static constexpr int kDebounceMs = 350;

    explicit CautareEleviNotifier(ApiService &api, QObject *parent = nullptr);
    ~CautareEleviNotifier() override;

    const CautareEleviState &state() const { return m_state; }

    void cauta(const QString &text);
    // Cancels a pending search and empties the result.
    void clear();

Q_SIGNALS:
    void changed();

private:
    static QCoro::Task<> runSearch(QPointer<CautareEleviNotifier> self, ApiService &api, int generation,
                                   QString text);
    void setState(CautareEleviState state);

    ApiService &m_api;
    CautareEleviState m_state;
    QTimer m_timer;
    QString m_pendingText;
    int m_generation = 0;
};

} // namespace zentrix::fm
