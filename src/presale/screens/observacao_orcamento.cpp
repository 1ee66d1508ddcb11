#include "presale/screens/observacao_orcamento.h"

#include "core/windows_1252.h"

#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace kv::presale {

namespace {

// A page of terms; anything much larger is not one.
constexpr qint64 kTamanhoMaximoTermo = 64 * 1024;

} // namespace

ObservacaoOrcamento::ObservacaoOrcamento(const QString& proposta, QWidget* parent) : KeyboardDialog(parent)
{
    setObjectName(QStringLiteral("frmobsorcamento"));
    setWindowTitle(QStringLiteral("ORÇAMENTO - Obs."));
    auto* legenda = new QLabel(QStringLiteral("Observações para o orçamento"), this);
    memo = new QPlainTextEdit(this);
    memo->setObjectName(QStringLiteral("memo"));
    memo->setPlainText(proposta);
    const KeyButtons botoes = make_key_buttons(QStringLiteral("&Salvar"));
    botoes.ok->setObjectName(QStringLiteral("btsalvar"));
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(legenda);
    layout->addWidget(memo, 1);
    layout->addLayout(botoes.row);
    resize(560, 360);
    memo->setFocus();
}

QString ObservacaoOrcamento::texto() const { return memo->toPlainText(); }

std::optional<QString> ObservacaoOrcamento::pedir(QWidget* parent, const platform::DataFolderFiles& arquivos)
{
    const std::optional<QByteArray> termo =
        arquivos.read(QStringLiteral("documentos/termo_orcamentos.txt"), kTamanhoMaximoTermo);
    ObservacaoOrcamento janela(termo ? core::text_of_shop_file(*termo) : QString(), parent);
    if (janela.exec() != QDialog::Accepted)
        return std::nullopt;
    return janela.texto();
}

} // namespace kv::presale
