#pragma once
// A person's pictures: `cliente2` rows naming files of the folder "imagens"
// of the shop's data folder, reached through the file service.

#include "data/connection.h"
#include "platform/data_folder_files.h"

#include <QDateTime>
#include <QList>
#include <QString>

#include <optional>

namespace kv::customers {

struct ImagemCliente {
    QString descricao;
    QString arquivo;  // the file's name inside "imagens"
};

// In the order they were taken.
QList<ImagemCliente> imagens_do_cliente(data::Connection& shared, int codigo);

// "imagens/" + the file's name.
QString caminho_imagem(const QString& arquivo);

// Sends the picture `local` (a file of this machine) to the data folder as
// "cli" + now as yyyymmddhhmmsszzz + ".jpg" and records it with the
// description "FOTO CAPTURADA EM " + now; nothing when the file could not
// be sent (then no row is written).
std::optional<ImagemCliente> guardar_foto(data::Connection& shared, platform::DataFolderFiles& arquivos, int codigo,
                                          const QString& local, const QDateTime& agora);

void descrever_imagem(data::Connection& shared, int codigo, const QString& arquivo, const QString& descricao);

// Removes the picture's row and its file. False when the row went but the
// file could not be deleted.
bool apagar_imagem(data::Connection& shared, platform::DataFolderFiles& arquivos, int codigo, const QString& arquivo);

} // namespace kv::customers
