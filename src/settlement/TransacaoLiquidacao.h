#pragma once

#include <QString>
#include <functional>

namespace plat {
class Database;
class DataSet;
}  // namespace plat

namespace settlement {

// Where a settlement screen's writes go.
//
// A screen's whole work, from abreTela to confirmaTela (its OK) or
// desfazTela (its cancel): outside a goods return one transaction of its own,
// so another session sees nothing of it before the OK and a cancel leaves
// nothing; inside a return a savepoint in the return's transaction, which is
// never ended here. Meanwhile the record editors the screen opens save into
// that work without committing.
//
// One action (abre, inicia, then confirma or desfaz, encerra): on its own it
// is a transaction of its own, committed when it ends; inside a goods return
// or a screen's work it joins the transaction that is open, and a savepoint
// taken at abre lets desfaz undo exactly what the action wrote.
class TransacaoLiquidacao {
  public:
    explicit TransacaoLiquidacao(const char* ponto) : ponto_(ponto) {}
    ~TransacaoLiquidacao();
    TransacaoLiquidacao(const TransacaoLiquidacao&) = delete;
    TransacaoLiquidacao& operator=(const TransacaoLiquidacao&) = delete;

    plat::Database& banco() const;
    bool devolucao() const;

    // ---- one action
    // Takes the savepoint when the action joins a transaction it does not own.
    void abre();
    // Starts a transaction of its own when none is open (not when it joins one).
    void inicia();
    // Commits a transaction of its own.
    void confirma();
    // Rolls back what the action wrote: its own transaction, or everything
    // since its savepoint.
    void desfaz();
    // Gives the savepoint up.
    void encerra();
    // The whole action: what acao writes is kept when it returns and undone
    // when it throws.
    void executa(const std::function<void()>& acao);

    // ---- a screen's whole work
    void abreTela();
    // The screen's OK: its own transaction is committed (during a return the
    // savepoint is given up and the return decides).
    void confirmaTela();
    // The screen's cancel: everything since abreTela goes.
    void desfazTela();

  private:
    // Inside a goods return or a screen's work the transaction belongs to them.
    bool juntaSe() const;
    void soltaTela();
    void comando(const QString& texto) const;

    const char* ponto_;
    bool pontoSalvo_ = false;
    bool tela_ = false;
    static int telasAbertas_;
};

// One change of a cached dataset (mudanca: its post or its remove) applied
// where the open transaction, a goods return's or a screen's, takes it; it
// commits nothing itself. Inside a transaction the database applies it under
// a savepoint of its own: refused, only this change goes, the dataset has its
// rows back and the caller's work carries on.
void AplicaNaTransacao(plat::DataSet& dados, const std::function<void()>& mudanca);

// The current row deleted as above, the return or the screen deciding on it.
void ExcluiNaTransacao(plat::DataSet& dados);

// A list of rows saved in a screen's work that was undone forgets them: the
// row being edited and the changes it held go, and the list is closed.
void DescartaLista(plat::DataSet& lista);

}  // namespace settlement
