#pragma once

#include "models/fm/fm_elev.h"

#include <QList>
#include <QString>

#include <QCoroTask>

#include <memory>

namespace zentrix::fm {

class FmApiService;

// The state of the grade-book pupil search: data (possibly empty),
// loading, or an error text.
struct CautareEleviState {
    enum class Status { Data, Loading, Error };
    Status status = Status::Data;
    QList<ElevSearchResult> elevi;
    QString error;
};

// A search text of fewer characters is not sent: the result is empty.
inline constexpr int kCautareMinChars = 2;

QCoro::Task<QList<ElevSearchResult>> cautaEleviInCatalog(std::shared_ptr<FmApiService> api, QString text);

} // namespace zentrix::fm
