#pragma once

#include "core/http_client.h"

#include <QObject>
#include <QPointer>

namespace zentrix {

// Base of the feature services: a service built for an owner (a page's work
// runner) ties every request it sends to that owner, so closing the page
// aborts what it still waits for. A service without an owner sends plain
// requests.
class RequestOwner {
public:
    void setRequestOwner(QObject *owner) { m_requestOwner = owner; }
    QObject *requestOwner() const { return m_requestOwner; }

protected:
    // client, tied to the owner when there is one.
    HttpClient bound(const HttpClient &client) const
    {
        return m_requestOwner ? client.withOwner(m_requestOwner) : client;
    }

private:
    QPointer<QObject> m_requestOwner;
};

} // namespace zentrix
