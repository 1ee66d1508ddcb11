#pragma once
// The birthday notice shown when a customer is chosen for a sale, by the
// terminal's `path`.`alerta_aniver`: 1 the birthday is today; 2, 3 and 4 it
// falls within the next 6, 14 or 30 days (today included); 5 always; any
// other value never.

#include "data/connection.h"

#include <QDate>
#include <QString>

#include <optional>

namespace kv::customers {

inline const QString kAniversarioHoje = QStringLiteral("O Aniversário do cliente é hoje!");
inline const QString kAniversarioProximo = QStringLiteral("Aniversário do Cliente está próximo");
inline const QString kAniversarioSempre = QStringLiteral("Alerta de Aniversário Sempre!");

// The headline to show, or nothing. Windows run across month and year ends;
// a birthday on 29 February is kept on the 28th in other years.
std::optional<QString> regra_aniversario(const QDate& dtnascim, const QDate& hoje, int alerta_aniver);

// What the birthday window shows.
struct AvisoAniversario {
    QString titulo;
    int codigo = 0;
    QString nome;
    QDate dtnascim;
};

// The notice for customer `codigo` on `hoje`, or nothing (also when the
// customer is not found).
std::optional<AvisoAniversario> aviso_aniversario(data::Connection& shared, int codigo, const QDate& hoje,
                                                  int alerta_aniver);

// `path`.`alerta_aniver` of the terminal folder; 0 (never) when empty.
int le_alerta_aniver(data::Connection& local);

// "Data de nascimento é: " with the date as dd/mm/yyyy.
QString texto_data_nascimento(const QDate& dtnascim);

} // namespace kv::customers
