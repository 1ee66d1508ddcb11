#pragma once
// What the customer windows need from the program around them.

#include "data/connection.h"
#include "data/operators/operator_session.h"
#include "platform/alerts.h"
#include "platform/launcher.h"

#include <QString>

#include <functional>
#include <optional>
#include <utility>

class QWidget;

namespace kv::customers {

struct ContextoClientes {
    ContextoClientes(data::Connection& shared_, data::OperatorSession& sessao_, platform::Alerts& alerts_,
                     platform::Launcher& launcher_, QString pastaTerminal_, QString pastaDados_)
        : shared(shared_), sessao(sessao_), alerts(alerts_), launcher(launcher_),
          pasta_terminal(std::move(pastaTerminal_)), pastaDados(std::move(pastaDados_))
    {
    }

    data::Connection& shared;
    data::OperatorSession& sessao;
    platform::Alerts& alerts;
    platform::Launcher& launcher;
    // The terminal folder, where the grid keeps its layout.
    QString pasta_terminal;
    // The shop's data folder, whose "documentos" hold the customers' notes.
    QString pastaDados;
    // The program that opens a web page given as its one argument.
    QString navegador = QStringLiteral("xdg-open");

    // A file of the data folder by its path inside it ("documentos/obscli_7.txt");
    // empty when it is missing. When unset the file is read from pastaDados
    // on this machine; remote mode reads it through the file service.
    std::function<QByteArray(const QString& caminho)> lerArquivoDados;

    // The registry editor and the customer history; each may be unset, and
    // the search window's key then says the function is not there. A new
    // customer's code, when one was saved, becomes the current row.
    std::function<std::optional<int>(QWidget* parent)> novoCliente;
    std::function<void(QWidget* parent, int codigo)> alterarCliente;
    std::function<void(QWidget* parent, int codigo)> historicoCliente;
};

} // namespace kv::customers
