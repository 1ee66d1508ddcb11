#pragma once
// What the registry editor needs from the program around it.

#include "data/connection.h"
#include "data/operators/operator_session.h"
#include "platform/alerts.h"
#include "platform/clock.h"
#include "platform/data_folder_files.h"
#include "remote/consultas_cadastro.h"

#include <QString>

#include <utility>

namespace kv::customers {

struct ContextoCadastro {
    ContextoCadastro(data::Connection& shared_, data::OperatorSession& sessao_, platform::Alerts& alerts_,
                     const platform::Clock& clock_, platform::DataFolderFiles& arquivos_, QString pastaTerminal_)
        : shared(shared_), sessao(sessao_), alerts(alerts_), clock(clock_), arquivos(arquivos_),
          pasta_terminal(std::move(pastaTerminal_))
    {
    }

    data::Connection& shared;
    data::OperatorSession& sessao;
    platform::Alerts& alerts;
    const platform::Clock& clock;
    // The data folder's files: the notes and the pictures.
    platform::DataFolderFiles& arquivos;
    // The working folder: "foto.jpg" of the camera and the "temp" copies.
    QString pasta_terminal;
    // The company and address lookups; none on a terminal without them, and
    // their buttons then say so.
    remote::ConsultasCadastro* consultas = nullptr;
    // `path`.`CAMERA_Host_IP` and `path`.`CAMERA_qualidade` (30 when empty).
    QString camera;
    int qualidade_jpeg = 30;
};

} // namespace kv::customers
