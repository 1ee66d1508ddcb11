#pragma once
// The NF-e (model 55) of a sale is issued by a separate program: the terminal
// hands it the sale through one file in its folder and starts it.

#include "platform/launcher.h"

#include <QString>

namespace kv::closing {

inline const QString kArquivoCupomNfe = QStringLiteral("nfe_cupom.ini");

enum class EntregaNfe {
    Entregue,
    SemPrograma,       // `path`.`KV_Programa_NFe` is empty
    ArquivoNaoGravado,
    NaoIniciou,
};

// Writes the sale number as the only line of nfe_cupom.ini in the terminal
// folder, then starts `programa` there (a program, never a shell line).
EntregaNfe entregar_ao_programa_nfe(const QString& pastaTerminal, qint64 venda, const QString& programa,
                                    platform::Launcher& launcher);

// The operator's message for an outcome other than Entregue.
QString mensagem_entrega_nfe(EntregaNfe entrega);

} // namespace kv::closing
