#pragma once
// The mark a closing leaves in the terminal's "temp" folder while its sale
// may already be recorded in the shop's data but its working tables are not
// yet empty. The two live in different databases, so no one transaction can
// cover both; after a crash the mark tells whether the sale still on screen
// was in fact recorded.
//
// The mark is a symbolic link to the closing's journal, whose name carries
// the sale number. The folder is synced after the mark is made, so a power
// cut cannot lose the mark of a sale that committed, and after it is
// removed, so that it cannot come back over a new sale rung up since.

#include <QString>

#include <optional>

namespace kv::closing {

class MarcaFechamento {
public:
    explicit MarcaFechamento(const QString& pastaTemp);

    // Points the mark at the journal of the closing about to run. Throws
    // data::ScriptError when it cannot: the closing must not run without it.
    void aponta(const QString& journal);
    // Throws data::ScriptError when the mark stays.
    void remove();
    // The sale number of a closing that did not finish.
    std::optional<qint64> pendente() const;

private:
    void sincroniza_pasta() const;

    QString arquivo_;
};

} // namespace kv::closing
