#include "presale/screens/frmprevenda.h"

#include "documents/documentos_da_venda.h"

namespace kv::presale {

Tfrmprevenda::Tfrmprevenda(qint64 numero, ImpressaoPreVenda& impressao, platform::Alerts& alerts, QWidget* parent)
    : EscolhasImpressao(QStringLiteral("Pré Venda"), alerts, parent)
{
    setObjectName(QStringLiteral("frmprevenda"));
    using I = ImpressoPreVenda;
    const auto escolha = [&impressao, numero](int tecla, const char* legenda, const char* nome, I impresso,
                                              bool exigeNumero) {
        return Escolha{tecla, QString::fromUtf8(legenda), QLatin1String(nome), impressao.oferece(impresso, false),
                       [&impressao, numero, impresso, exigeNumero] {
                           if (exigeNumero && numero <= 0)
                               throw documents::DocumentoIndisponivel(kSemPreVendaParaImprimir);
                           impressao.imprimir(impresso, numero, false);
                       }};
    };
    montar({
        escolha(Qt::Key_1, "1 - Gráfico A4 - 1º modelo", "btgrafico1", I::GraficoPrimeiroModelo, false),
        escolha(Qt::Key_2, "2 - Mini Impressora 80 mm", "bt80mm", I::Mini80mm, true),
        escolha(Qt::Key_3, "3 - Gráfico A4", "btgrafico", I::GraficoA4, false),
        escolha(Qt::Key_4, "4 - Matricial 80 colunas", "btmatricial", I::Matricial80Colunas, true),
        escolha(Qt::Key_5, "5 - TICKET 80 mm", "btticket", I::Ticket80mm, true),
        escolha(Qt::Key_6, "6 - Salvar PDF", "btpdf", I::Pdf, false),
        escolha(Qt::Key_7, "7 - Enviar email", "btemail", I::Email, false),
    });
}

} // namespace kv::presale
