#pragma once
// The network camera of the registry's pictures: its current picture is an
// HTTP GET of the address in the terminal's `path`.`CAMERA_Host_IP`.

#include "data/connection.h"

#include <QByteArray>
#include <QString>

#include <optional>

namespace kv::customers {

struct ConfiguracaoCamera {
    QString endereco;   // `path`.`CAMERA_Host_IP`; empty: no camera
    int qualidade = 30; // `path`.`CAMERA_qualidade`, the JPEG quality of saved pictures
};

// The terminal's camera settings; the quality is 30 when empty or out of 1-100.
ConfiguracaoCamera le_configuracao_camera(data::Connection& local);

// The address as a URL: "http://" is added when it names no scheme. Empty
// when no camera is set.
QString url_da_camera(const QString& endereco);

// The picture the camera holds now, or nothing when it does not answer in
// the service time-out, answers an error or nothing at all. It blocks for
// that long: callers on a screen run it off the screen's thread.
std::optional<QByteArray> imagem_da_camera(const QString& endereco);

} // namespace kv::customers
