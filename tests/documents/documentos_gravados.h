#pragma once
// The documents of a sale as a test sees them: the letters it offers, every
// print asked for, and a failure or a step to run during the next print.

#include "documents/documentos_da_venda.h"

#include <QList>
#include <QString>

#include <functional>
#include <utility>

namespace kv::test {

class DocumentosGravados final : public documents::DocumentosDaVenda {
public:
    explicit DocumentosGravados(QString letras = QStringLiteral("ABCWEFGHJKLOPRST")) : letras_(std::move(letras)) {}

    bool oferece(QChar letra) const override { return letras_.contains(letra); }

    void imprimir(QChar letra, qint64 numero) override
    {
        if (std::function<void()> passo = std::exchange(durante_, {}))
            passo();
        if (std::function<void()> falha = std::exchange(falha_, {}))
            falha();
        impressos.append({letra, numero});
    }

    // The next print runs `passo` first, then fails with what `falha` throws.
    void durante(std::function<void()> passo) { durante_ = std::move(passo); }
    void falhar(std::function<void()> falha) { falha_ = std::move(falha); }

    QList<std::pair<QChar, qint64>> impressos;

private:
    QString letras_;
    std::function<void()> durante_;
    std::function<void()> falha_;
};

} // namespace kv::test
