/*
 * Opens the settlement, receivable and payable forms for a goods return and plugs these functions
 * into the table returned by Passos(). Each opener creates its form, stores it in that form's
 * global pointer, presets queries and controls, and then starts the entry or the modal showing. A
 * local Libera releases the form on the way out. Most presets come from the running return in
 * F_DevolucaoMercadoria, so that console must exist when they are used.
 */
#include "settlement/U_DevolucaoMercadoriaAssistente_Telas.h"

#include <QDate>
#include <set>

#include "frame/U_TALDA.h"
#include "payables/U_Titulo_Pagar.h"
#include "payables/U_Titulo_Pagar_Detalhe.h"
#include "receivables/U_Titulo_Receber_Novo.h"
#include "receivables/U_Titulo_Receber_Novo_Detalhe.h"
#include "returns/PassosDevolucao.h"
#include "returns/U_DevolucaoMercadoria.h"
#include "settlement/U_DevolucaoMercadoriaAssistente_Instrucao.h"
#include "settlement/U_Historico_Cliente_Detalhe.h"
#include "settlement/U_Recebimento_Titulo.h"

namespace returns {

namespace {

// The first company of a company list (its "<Todas>" row included).
plat::Value primeiraEmpresa(plat::Query& empresas) {
    // A list that is already open is not read again, but its cursor is moved to the first row. An
    // empty list gives company 0.
    if (!empresas.active())
        empresas.open();
    empresas.first();
    return empresas.isEmpty() ? plat::Value(0LL)
                              : empresas.fieldByName(QStringLiteral("CODIGO_EMPRESA")).value();
}

// Releases a form however the step ends.
struct Libera {
    // Must not be null and must not be released elsewhere. Declaring the guard right after the
    // form is created covers early returns and exceptions alike.
    plat::Form* f;
    ~Libera() { f->release(); }
};

}  // namespace

settlement::TF_Recebimento_Titulo* PreparaRecebimentoTitulo(QWidget* owner) {
    const TF_DevolucaoMercadoria& c = *F_DevolucaoMercadoria;
    auto* w = plat::Form::create<settlement::TF_Recebimento_Titulo>(owner);
    settlement::F_Recebimento_Titulo = w;
    try {
        w->devolucao = true;
        w->devolucao_integral = c.devolucaoIntegral();
        // Q_Local is given the SQL of Q_Empresa, so both company lists offer the same rows.
        w->Q_Local->close();
        w->Q_Local->sql().setText(w->Q_Empresa->sql().text());
        w->Q_Local->open();
        if (!w->Q_Empresa->active())
            w->Q_Empresa->open();
        w->DBLookupComboBox1->setKeyValue(plat::Value(0));
        w->DBLookupComboBox3->setKeyValue(plat::Value(0));
        w->DataBase->setDate(QDate::currentDate());
        w->ComboBox1->setItemIndex(2);
        // Called by hand, and before the client is filled in, so whatever the handler does to the
        // search controls is over before Edit2 gets its value.
        w->ComboBox1Change();
        // The cast to a whole number keeps decimals and exponents out of the text.
        w->Edit2->setText(QString::number(qint64(c.codigo_cliente)));
        const plat::Value nome = frame::LookupValue(
            QStringLiteral("TALDA_FIN.CLIENTE"), QStringLiteral("RAZAO_SOCIAL"),
            QStringLiteral("CODIGO_CLIENTE"), QString(), plat::Value(qint64(c.codigo_cliente)));
        w->Label2->setCaption(nome.isNull() ? QString() : nome.toString());
        // Locked last, once the values are in place, so the user sees the return's criteria but
        // cannot alter them.
        for (QWidget* x : std::initializer_list<QWidget*>{
                 w->DBLookupComboBox1, w->DBLookupComboBox3, w->DataBase, w->ComboBox1, w->Edit2,
                 w->Edit_Mes, w->b_cliente})
            x->setEnabled(false);
    } catch (...) {
        w->release();
        throw;
    }
    return w;
}

void AbreRecebimentoTitulo(QWidget* owner) {
    settlement::TF_Recebimento_Titulo* w = PreparaRecebimentoTitulo(owner);
    Libera libera{w};
    w->showModal();
    // Runs before libera is destroyed, so the form still exists. If showModal throws, this line is
    // skipped and the form is just released.
    w->devolucao = false;
}

void AbreTituloReceber(QWidget* owner) {
    auto* l = plat::Form::create<receivables::TF_Titulo_Receber_Novo>(owner);
    receivables::F_Titulo_Receber_Novo = l;
    Libera libera{l};
    l->Q_Empresa->open();
    plat::Query& q = *l->Q_Titulo_Receber;
    q.close();
    q.paramByName(QStringLiteral("EMPRESA")).setValue(primeiraEmpresa(*l->Q_Empresa));
    q.paramByName(QStringLiteral("CHAVE")).setAsInteger(0);
    for (const char* p : {"ABERTO", "LIQUIDADO", "VENCIDO"})
        q.paramByName(QString::fromLatin1(p)).setAsString(QStringLiteral("S"));
    q.open();
    // libera releases the list as soon as this call returns, so B_NovoClick must not return before
    // the entry is over.
    l->B_NovoClick();
}

double AbreTituloPagar(QWidget* owner) {
    const TF_DevolucaoMercadoria& c = *F_DevolucaoMercadoria;
    auto* l = plat::Form::create<payables::TF_Titulo_Pagar>(owner);
    payables::F_Titulo_Pagar = l;
    Libera libera{l};
    l->Q_Empresa->open();
    l->Combo_Empresa->setKeyValue(primeiraEmpresa(*l->Q_Empresa));
    l->B_PesquisaClick();
    // The return's company, client and value are handed over before NovoRegistro starts the entry,
    // so they are in place while the title is being created.
    l->utiliza_devolucao = 1;
    l->v_EmpresaDevolucao = c.empresa();
    l->v_ClienteDevolucao = c.cliente_pedido;
    l->v_ValorDevolucao = c.total_devolucao;
    plat::Query& q = *l->Q_TituloPagar;
    const QString chave = QStringLiteral("SEQUENCIAL_TITULO_PAGAR");
    // Only a title entered here counts: a cancelled entry leaves the list on
    // some earlier title, which belongs to no return.
    std::set<qint64> antes;
    // Reads the keys by row index, which leaves the list's current row where it is.
    for (int r = 0; r < q.recordCount(); ++r)
        antes.insert(q.valueAt(r, q.fieldByName(chave).index()).toInt());
    payables::TF_Titulo_Pagar_Detalhe* d = l->detalhe();
    d->AtivaOuDesativa = true;
    d->b_parcela->setEnabled(false);
    d->NovoRegistro(q);
    // A closed or empty list, or a row still being edited, means that no title was stored, hence
    // 0.
    if (!q.active() || q.isEmpty() || q.editing())
        return 0;
    const qint64 novo = q.fieldByName(chave).asInteger();
    // With 101 and 102 listed beforehand, ending on 103 returns 103, while a cancelled entry that
    // ends on 102 returns 0.
    return novo != 0 && !antes.count(novo) ? double(novo) : 0;
}

void AbreTituloPagarFornecedor(QWidget* owner, double fornecedor, const QString& razao,
                               double valor) {
    const TF_DevolucaoMercadoria& c = *F_DevolucaoMercadoria;
    auto* l = plat::Form::create<payables::TF_Titulo_Pagar>(owner);
    payables::F_Titulo_Pagar = l;
    Libera libera{l};
    l->Q_Empresa->open();
    l->Combo_Empresa->setKeyValue(plat::Value(0LL));
    l->B_PesquisaClick();
    plat::Query& q = *l->Q_TituloPagar;
    // Reopened after B_PesquisaClick so that the parameters set here are the ones in force when
    // the new row is inserted.
    q.close();
    q.paramByName(QStringLiteral("CHAVE")).setAsInteger(1);
    q.paramByName(QStringLiteral("EMPRESA")).setAsInteger(0);
    q.paramByName(QStringLiteral("USUARIO")).setAsString(frame::CurrentDbUser());
    q.open();
    // The list's own hook is kept and called first, so the presets below overwrite its defaults
    // rather than the other way round. The replacement captures local variables by reference and
    // therefore has to be taken off before this function ends.
    const auto depoisInsercao = q.afterInsert;
    q.afterInsert = [&](plat::DataSet& ds) {
        if (depoisInsercao)
            depoisInsercao(ds);
        auto f = [&](const char* n) -> plat::Field& {
            return ds.fieldByName(QString::fromLatin1(n));
        };
        f("CODIGO_EMPRESA").setValue(plat::Value(qint64(c.empresa())));
        f("CODIGO_FORNECEDOR").setValue(plat::Value(fornecedor));
        f("RAZAO_SOCIAL_FORNECEDOR").setValue(plat::Value(razao));
        f("VALOR").setValue(plat::Value(plat::Currency::fromDouble(valor)));
        f("DATA_EMISSAO").setValue(plat::Value(frame::ServerNow()));
        f("SEQUENCIAL_ESPECIE_TITULO").setValue(plat::Value(1));
        // The description is looked up with the same key, 1, that is stored just above; the two
        // must change together.
        f("DESCRICAO_ESPECIE_TITULO")
            .setValue(frame::LookupValue(
                QStringLiteral("TALDA_FIN.ESPECIE_TITULO"), QStringLiteral("DESCRICAO"),
                QStringLiteral("SEQUENCIAL_ESPECIE_TITULO"), QString(), plat::Value(1)));
    };
    payables::TF_Titulo_Pagar_Detalhe* d = l->detalhe();
    d->RG_Origem->setEnabled(false);
    // While the replacement hook is on, another insert would get the same supplier and value, so
    // the detail's own ways to start a new title are switched off.
    d->B_Novo->setEnabled(false);
    d->Novo1->setEnabled(false);
    d->AtivaOuDesativa = true;
    try {
        d->NovoRegistro(q);
    } catch (...) {
        // The original hook goes back on the failing path as well as on the normal one, before the
        // captured variables disappear.
        q.afterInsert = depoisInsercao;
        throw;
    }
    q.afterInsert = depoisInsercao;
}

double TituloHistoricoAtual() {
    settlement::TF_Historico_Cliente_Detalhe* h = settlement::F_Historico_Cliente_Detalhe;
    // The console may not have been created, or may have its list closed or empty; each case gives
    // 0 instead of a read from a missing row.
    if (!h || !h->Q_Titulo.active() || h->Q_Titulo.isEmpty())
        return 0;
    return h->Q_Titulo.fieldByName(QStringLiteral("SEQUENCIAL_TITULO_RECEBER")).asFloat();
}

void AbreTituloReceberConsulta(QWidget* owner, double titulo) {
    auto* l = plat::Form::create<receivables::TF_Titulo_Receber_Novo>(owner);
    receivables::F_Titulo_Receber_Novo = l;
    Libera libera{l};
    plat::Query& q = *l->Q_Titulo_Receber;
    q.close();
    q.paramByName(QStringLiteral("EMPRESA")).setAsInteger(int(frame::CurrentCompany().toInt()));
    q.paramByName(QStringLiteral("CHAVE")).setAsFloat(titulo);
    for (const char* p : {"ABERTO", "LIQUIDADO", "VENCIDO"})
        q.paramByName(QString::fromLatin1(p)).setAsString(QStringLiteral("S"));
    q.open();
    // A title the user may not see (or no longer there) leaves the list
    // empty, where "&Altera" would start a new title instead.
    if (q.isEmpty())
        return;
    receivables::TF_Titulo_Receber_Novo_Detalhe* d = l->detalhe();
    // Everything is switched off first and B_Sair switched back on afterwards; in the reverse
    // order the exit button would end up disabled too.
    frame::SetControlsEnabled(d, false);
    d->B_Sair->setEnabled(true);
    for (plat::MenuItem* m : {d->Novo1, d->Grava1}) {
        m->setVisible(false);
        // The shortcut is removed along with the item, so the keyboard offers no way to a command
        // that is hidden.
        m->setShortCut(QString());
    }
    d->b_parcela->setVisible(false);
    d->DBRadioGroup1->setEnabled(false);
    // As with a new title, the list is released on return, so this call has to last as long as the
    // detail is in use.
    l->B_AlteraClick();
}

namespace {

// What the wizard and the console open above their own folder.
const bool instalados = [] {
    // The bool exists so that this body runs during static initialisation, without a call from
    // anywhere. Passos() must therefore be usable that early.
    PassosDevolucao& p = Passos();
    p.instrucao = [](QWidget* owner, const QString& instrucao, bool segundaPagina, double pedido) {
        AbreInstrucaoTitulo(owner, instrucao, segundaPagina, pedido);
    };
    p.baixa = AbreRecebimentoTitulo;
    p.tituloReceber = AbreTituloReceber;
    p.tituloPagar = AbreTituloPagar;
    p.tituloPagarFornecedor = AbreTituloPagarFornecedor;
    p.tituloHistorico = TituloHistoricoAtual;
    p.tituloReceberConsulta = AbreTituloReceberConsulta;
    return true;
}();

}  // namespace

}  // namespace returns
