# The typed service returns' check: the program's sources pass; a public
# member of a service class answering JSON is refused, and the refusal
# names the file and line; private and protected members, parameters, data
# members, inline bodies, functions outside a class, other classes and the
# listed transport pass.
#
#   cmake -DCHECKER=<check_service_returns.cmake> -DSOURCE=<src/app> -DWORK=<scratch folder>
#         -P check_service_returns_test.cmake

include(${CMAKE_CURRENT_LIST_DIR}/check_harness.cmake)

function(plant_sound root)
  file(REMOVE_RECURSE "${root}")
  # A service answering models, its replies read in private members.
  file(WRITE "${root}/services/a/a_api_service.h"
    "#pragma once\n"
    "class BApiService;\n"
    "struct Cerere;\n"
    "// QCoro::Task<QJsonObject> citeste(int id); is read in private\n"
    "/* public:\n"
    "   QJsonObject raw(); */\n"
    "class AApiService : public RequestOwner, public std::enable_shared_from_this<AApiService> {\n"
    "    struct Passkey {\n"
    "        QJsonObject corp() const;\n"
    "    };\n"
    "    QJsonObject implicit() const;\n"
    "\n"
    "public:\n"
    "    static inline const QString kScript = QStringLiteral(\"/api/{a}.php\");\n"
    "    QCoro::Task<QList<Nota>> note(int idElev);\n"
    "    QCoro::Task<Saved> scrie(QJsonObject corp, std::function<void(int)> gata);\n"
    "    std::function<QJsonObject(int)> m_builder;\n"
    "    QJsonObject m_public;\n"
    "    int marime() const { QJsonObject o = m_public; return o.size(); }\n"
    "    QCoro::Task<int>\n"
    "    numar(QJsonArray lista);\n"
    "\n"
    "protected:\n"
    "    static QJsonObject idBody(int id) { return QJsonObject{{QStringLiteral(\"id\"), id}}; }\n"
    "\n"
    "private:\n"
    "    QCoro::Task<QJsonObject> post(QJsonObject body);\n"
    "    QCoro::Task<QList<QJsonObject>>\n"
    "    randuri(int id);\n"
    "};\n"
    "\n"
    "// The body of a request, built beside the service.\n"
    "QJsonObject corpCerere(const Cerere &cerere);\n"
    "struct Plan {\n"
    "    QJsonObject master() const;\n"
    "};\n")
  # The contracts module's transport is listed.
  file(WRITE "${root}/services/contracte/api_service.h"
    "class ApiService {\npublic:\n    QCoro::Task<QJsonObject> get(QString script, QueryItems query) const;\n};\n")
endfunction()

function(expect_refused name file text expected)
  set(root "${WORK}/${name}")
  plant_sound("${root}")
  file(APPEND "${root}/${file}" "${text}")
  run_checker("${root}")
  judge_refusal("${name}" "${expected}")
endfunction()

plant_sound("${WORK}/sound")
expect_passes("sound tree" "${WORK}/sound")

expect_passes("the program's sources" "${SOURCE}")

expect_refused(public_task services/b/b_api_service.h
  "class BApiService : public RequestOwner {\npublic:\n    QCoro::Task<QJsonObject> citeste(int id);\n};\n"
  "services/b/b_api_service.h:3: a service's public member answers JSON")
expect_refused(struct_public_by_default services/b/c_service.h
  "struct CService {\n    QList<QJsonObject> randuri() const;\n};\n"
  "services/b/c_service.h:2:")
expect_refused(public_after_private services/b/d_service.h
  "class DService {\n    QJsonArray ascuns();\npublic:\n    static QJsonDocument doc(const QByteArray &b);\n};\n"
  "1 public service member(s) answer JSON (services answer models; a reply read as sent stays private): services/b/d_service.h:4:")
expect_refused(type_on_the_line_before services/b/e_service.h
  "class EService {\npublic:\n    QCoro::Task<std::optional<QJsonValue>>\n    valoare(int id);\n};\n"
  "services/b/e_service.h:3:")
expect_refused(service_base services/b/f_service_base.h
  "class FServiceBase {\nprotected:\n    int x;\n\npublic:\n    const QJsonObject &raw() const { return m_raw; }\n};\n"
  "services/b/f_service_base.h:6:")
expect_refused(conversion services/b/g_service.h
  "class GService {\npublic:\n    operator QJsonObject() const;\n};\n"
  "services/b/g_service.h:3:")
expect_refused(listed_class_elsewhere services/b/api_service.h
  "class ApiService {\npublic:\n    QCoro::Task<QJsonObject> get(QString script) const;\n};\n"
  "services/b/api_service.h:3:")
expect_refused(after_a_nested_struct services/a/a_api_service.h
  "class HApiService {\n    struct Pending {\n        int n;\n    };\npublic:\n    QCoro::Task<QJsonArray> lista();\n};\n"
  "services/a/a_api_service.h:42:")
finish_checks("service returns check")
