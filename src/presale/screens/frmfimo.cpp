#include "presale/screens/frmfimo.h"

#include "documents/documentos_da_venda.h"

namespace kv::presale {

Tfrmfimo::Tfrmfimo(qint64 numero, bool devolucao, ImpressaoPreVenda& impressao, platform::Alerts& alerts,
                   QWidget* parent)
    : EscolhasImpressao(devolucao ? QStringLiteral("Devolução") : QStringLiteral("Orçamento"), alerts, parent)
{
    setObjectName(QStringLiteral("frmfimo"));
    using I = ImpressoPreVenda;
    const auto escolha = [&impressao, numero, devolucao](int tecla, const char* legenda, const char* nome, I impresso,
                                                         bool noModoDevolucao) {
        return Escolha{tecla, QString::fromUtf8(legenda), QLatin1String(nome), impressao.oferece(impresso, true),
                       [&impressao, numero, impresso, devolucao, noModoDevolucao] {
                           if (devolucao && !noModoDevolucao)
                               throw documents::DocumentoIndisponivel(kRecursoIndisponivelNoModo);
                           impressao.imprimir(impresso, numero, true);
                       }};
    };
    montar({
        escolha(Qt::Key_1, "1 - Gráfico padrão", "btgrafico", I::GraficoPrimeiroModelo, false),
        escolha(Qt::Key_2, "2 - Mini Impressora 80 mm", "bt80mm", I::Mini80mm, true),
        escolha(Qt::Key_4, "4 - Salvar PDF", "btpdf", I::Pdf, false),
        escolha(Qt::Key_5, "5 - Enviar email", "btemail", I::Email, false),
    });
}

} // namespace kv::presale
