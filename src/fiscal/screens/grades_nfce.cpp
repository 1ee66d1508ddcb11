#include "fiscal/screens/grades_nfce.h"

#include "core/numbers.h"
#include "ui/date_field.h"
#include "ui/grade_leitura.h"

#include <QHeaderView>
#include <QTableWidget>

namespace kv::fiscal {
namespace {

QString dinheiro(double valor)
{
    return core::format_number(valor, core::NumberRule::Dec2);
}

QString hora(const QTime& t)
{
    return t.isValid() ? t.toString(QStringLiteral("hh:mm:ss")) : QString();
}

}  // namespace

const QList<ColunaNfce>& colunas_nfce()
{
    static const QList<ColunaNfce> colunas{
        {QStringLiteral("numero"), QStringLiteral("Ordem")},
        {QStringLiteral("nfce_numero"), QStringLiteral("NFCe Nro.")},
        {QStringLiteral("NFCE_Serie"), QStringLiteral("Série")},
        {QStringLiteral("nfce_data_emissao"), QStringLiteral("Data")},
        {QStringLiteral("nfce_hora_emissao"), QStringLiteral("Hora")},
        {QStringLiteral("destinatario_codigo"), QStringLiteral("Cliente")},
        {QStringLiteral("destinatario_nome"), QStringLiteral("Nome")},
        {QStringLiteral("total_vl_prod"), QStringLiteral("Produtos R$")},
        {QStringLiteral("total_vl_desconto"), QStringLiteral("Desconto R$")},
        {QStringLiteral("desc_status_transmissao"), QStringLiteral("Situação")},
        {QStringLiteral("NFCE_protocolo"), QStringLiteral("Protocolo de Aut.")},
        {QStringLiteral("nfce_chave"), QStringLiteral("Chave da NFCe")},
    };
    return colunas;
}

CoresLinha cores_linha_nfce(const LinhaNfce& l)
{
    if (l.inutilizada)
        return {Qt::gray, Qt::white};
    if (l.cancelada)
        return {Qt::yellow, Qt::black};
    if (l.arquivada)
        return {Qt::lightGray, Qt::darkGray};
    if (l.transmitida)
        return {};
    if (l.contingencia)
        return {QColor(255, 200, 120), Qt::black};
    return {QColor(), Qt::red};
}

QString situacao_linha_nfce(const LinhaNfce& l)
{
    if (l.inutilizada)
        return QStringLiteral("Inutilizada");
    if (l.cancelada)
        return QStringLiteral("Cancelada");
    if (l.denegada)
        return QStringLiteral("Denegada");
    if (l.transmitida)
        return QStringLiteral("Transmitida");
    if (l.arquivada)
        return QStringLiteral("Arquivada");
    if (l.contingencia)
        return QStringLiteral("Contingência");
    return QStringLiteral("Não transmitida");
}

QTableWidget* grade_nfce(const char* nome, const QStringList& titulos, QWidget* parent)
{
    QTableWidget* g = app::grade_leitura(nome, titulos, parent);
    // The operator arranges the documents grid; gridnfce.cnf keeps the order.
    g->horizontalHeader()->setSectionsMovable(true);
    return g;
}

QList<QStringList> textos_nfce(const data::Rows& linhas)
{
    QList<QStringList> textos;
    for (const auto& r : linhas) {
        const LinhaNfce l = linha_nfce(r);
        QStringList t;
        for (const ColunaNfce& c : colunas_nfce()) {
            if (c.campo == QLatin1String("desc_status_transmissao"))
                t << situacao_linha_nfce(l);
            else if (c.campo == QLatin1String("nfce_data_emissao"))
                t << app::date_text(r.toDate(c.campo));
            else if (c.campo == QLatin1String("nfce_hora_emissao"))
                t << hora(r.toTime(c.campo));
            else if (c.campo.startsWith(QLatin1String("total_")))
                t << dinheiro(r.toDouble(c.campo));
            else
                t << r.toString(c.campo);
        }
        textos << t;
    }
    return textos;
}

void mostrar_itens(QTableWidget* grade, const data::Rows& itens)
{
    QList<QStringList> t;
    for (const auto& r : itens) {
        const double qtde = r.toDouble(QStringLiteral("qtde"));
        t << QStringList{r.toString(QStringLiteral("codigo")),
                         r.toString(QStringLiteral("ref")),
                         r.toString(QStringLiteral("descricao")),
                         r.toString(QStringLiteral("un")),
                         core::format_number(qtde, core::NumberRule::Dec3),
                         dinheiro(r.toDouble(QStringLiteral("valor_bruto_unitario"))),
                         dinheiro(r.toDouble(QStringLiteral("desconto_valor"))),
                         dinheiro(r.toDouble(QStringLiteral("valor_liquido_unitario"))),
                         dinheiro(qtde * r.toDouble(QStringLiteral("valor_liquido_unitario")))};
    }
    app::preencher_grade(grade, t);
}

void mostrar_historico(QTableWidget* grade, const data::Rows& eventos)
{
    QList<QStringList> t;
    for (const auto& r : eventos)
        t << QStringList{app::date_text(r.toDate(QStringLiteral("data"))), hora(r.toTime(QStringLiteral("hora"))),
                         r.toString(QStringLiteral("cStat")), r.toString(QStringLiteral("cMotivo")),
                         r.toString(QStringLiteral("obs")), r.toString(QStringLiteral("protocolo"))};
    app::preencher_grade(grade, t);
}

void mostrar_formas(QTableWidget* grade, const std::vector<FormaNfce>& formas)
{
    QList<QStringList> t;
    for (const FormaNfce& f : formas)
        t << QStringList{f.forma, dinheiro(f.valor)};
    app::preencher_grade(grade, t);
}

}  // namespace kv::fiscal
