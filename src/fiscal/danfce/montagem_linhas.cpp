#include "fiscal/danfce/montagem_linhas.h"

namespace kv::fiscal {

void MontagemLinhas::texto(const QString& t, bool centro, bool negrito, bool condensado)
{
    const int largura = condensado ? colunas_condensadas(colunas_) : colunas_;
    for (const QString& pedaco : quebrar_linhas(t.simplified(), largura))
        linhas_.append({LinhaDanfce::Tipo::Texto, pedaco, centro, negrito, condensado});
}

void MontagemLinhas::colunas(const QString& esquerda, const QString& direita, bool negrito)
{
    const int espaco = qMax(1, colunas_ - int(direita.size()) - 1);
    const QString e = esquerda.left(espaco);
    linhas_.append({LinhaDanfce::Tipo::Texto, e + QString(colunas_ - e.size() - direita.size(), QLatin1Char(' ')) + direita,
                    false, negrito, false});
}

void MontagemLinhas::separador()
{
    linhas_.append({LinhaDanfce::Tipo::Separador, QString(colunas_, QLatin1Char('-'))});
}

void MontagemLinhas::qr_code(const QString& t)
{
    linhas_.append({LinhaDanfce::Tipo::QrCode, t, true});
}

QStringList quebrar_linhas(const QString& t, int largura)
{
    QStringList saida;
    QString atual;
    for (const QString& palavra : t.split(QLatin1Char(' '), Qt::SkipEmptyParts)) {
        QString resto = palavra;
        if (!atual.isEmpty() && atual.size() + 1 + resto.size() > largura) {
            saida << atual;
            atual.clear();
        }
        while (resto.size() > largura) {
            saida << resto.left(largura);
            resto = resto.mid(largura);
        }
        atual = atual.isEmpty() ? resto : atual + QLatin1Char(' ') + resto;
    }
    if (!atual.isEmpty() || saida.isEmpty())
        saida << atual;
    return saida;
}

}  // namespace kv::fiscal
