#pragma once
// A field the card interface asks for, as the operator types it: its kind by
// the interface's input type and capture mask, what the window shows, and
// the answer once its length is checked.

#include "payments/card_tef_api.h"

#include <QString>

#include <optional>

namespace kv::payments {

enum class TipoCampo { Dinheiro, Exibicao, Numerico, Decimal, Letras, LetrasDigitos, Livre };

TipoCampo tipo_campo(const PerguntaCampo& pergunta);

inline const QString kTamanhoMinimo = QStringLiteral("O Tamanho Mínimo para este campo é: ");
inline const QString kTamanhoMaximo = QStringLiteral("O Tamanho Maximo para este campo é: ");

class EntradaCampoTef {
public:
    explicit EntradaCampoTef(const PerguntaCampo& pergunta);

    TipoCampo tipo() const { return tipo_; }
    // A typed character; one the field does not take, or one past the
    // maximum length, is ignored.
    void digitar(QChar c);
    void apagar();
    // As the window shows it: "*" for masked characters, money as "R$ 12,34".
    QString exibido() const;
    // The answer ("12.34" for money and decimals), or the message that keeps
    // the window open.
    std::optional<QString> confirmar(QString& mensagem) const;

private:
    bool com_centavos() const { return tipo_ == TipoCampo::Dinheiro || tipo_ == TipoCampo::Decimal; }
    QString valor_com_centavos(QChar separador) const;

    PerguntaCampo pergunta_;
    TipoCampo tipo_;
    QString texto_;  // the characters typed; digits only for money and decimals
};

} // namespace kv::payments
