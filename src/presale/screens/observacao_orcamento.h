#pragma once
// "ORÇAMENTO - Obs.": the observation a quote is stored with, proposed from
// the shop's own terms for quotes ("documentos/termo_orcamentos.txt").

#include "platform/data_folder_files.h"
#include "ui/keyboard_dialog.h"

#include <optional>

class QPlainTextEdit;

namespace kv::presale {

class ObservacaoOrcamento : public app::KeyboardDialog {
public:
    ObservacaoOrcamento(const QString& proposta, QWidget* parent = nullptr);

    // The observation confirmed with "&Salvar"; nothing after "ESC - Voltar",
    // and then no quote is stored.
    static std::optional<QString> pedir(QWidget* parent, const platform::DataFolderFiles& arquivos);

    QString texto() const;

private:
    QPlainTextEdit* memo;
};

} // namespace kv::presale
