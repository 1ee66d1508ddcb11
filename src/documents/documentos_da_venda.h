#pragma once
// The documents of one recorded sale, one per letter key of the sale-finished
// window. The window only routes keys; what each letter prints, and whether the
// sale has what it needs, is the documents' business.

#include <QString>
#include <QtGlobal>

#include <stdexcept>

namespace kv::documents {

// The sale lacks what the document lists ("Esta receita não possui devoluções
// !!"): nothing was printed. message() is for the operator.
class DocumentoIndisponivel : public std::runtime_error {
public:
    explicit DocumentoIndisponivel(const QString& message)
        : std::runtime_error(message.toStdString()), message_(message) {}

    const QString& message() const { return message_; }

private:
    QString message_;
};

// The sale asked for is not recorded.
inline const QString kMovimentoNaoEncontrado = QStringLiteral("Não é possível imprimir o movimento !!");
// No document of this terminal answers the letter.
inline const QString kDocumentoNaoDisponivel = QStringLiteral("Documento não disponível neste terminal !");

class DocumentosDaVenda {
public:
    virtual ~DocumentosDaVenda() = default;

    // Whether `letra` (upper case) names a document this terminal can print.
    virtual bool oferece(QChar letra) const = 0;

    // Prints the document of `letra` for sale `numero`. Throws
    // DocumentoIndisponivel when the sale has nothing for it and
    // platform::PrintError when the printer refused the job.
    virtual void imprimir(QChar letra, qint64 numero) = 0;
};

} // namespace kv::documents
