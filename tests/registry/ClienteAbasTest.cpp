// The client screen's point-of-sale export, its attached files, its order
// categories and its commercial, accounting and preference tabs.
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include "RegistryFixture.h"
#include "TelaClienteFixture.h"
#include "core/Error.h"
#include "db/Database.h"
#include "frame/U_Erro.h"
#include "frame/U_TALDA.h"
#include "frame/forms/U_PesquisaGlobal2.h"
#include "frame/forms/U_PesquisaGlobal5.h"
#include "registry/U_Entidade2_Cliente.h"
#include "registry/U_Entidade2_ClienteCateg.h"
#include "registry/U_Entidade2_Cliente_Anexo.h"
#include "registry/U_Entidade2_Cliente_Anexo_Detalhe.h"
#include "registry/U_Entidade2_Cliente_Comercial.h"
#include "registry/U_Entidade2_Cliente_Contabilidade.h"
#include "registry/U_Entidade2_Cliente_ECF.h"
#include "registry/U_Entidade2_Cliente_Preferencias.h"
#include "registry/U_Entidade2_Detalhe.h"
#include "shell/Shell.h"
#include "support/ArquivoTeste.h"
#include "support/DemoData.h"
#include "support/Scripted.h"

namespace clienteabastest {

using registry::TF_Entidade2_Cliente;
using testsupport::ScriptedDialogs;
using testsupport::ScriptedModalDriver;

namespace {

// The database object the screens work through; the tests ask it whether a transaction is open.
plat::Database& modulo() {
    return plat::Database::byName(QStringLiteral("Data_Base"));
}

// Base of the tab tests. It offers two parties: 19911, which already has a client row, and 19912,
// which has none, so that opening the latter starts a new client. The derived fixtures call this
// SetUp first and then add the rows of their own tab.
class ClienteAbasTest : public telaclientefixture::TelaClienteTest {
  protected:
    void cadastros() override {
        sql("update talda.config_talda set utiliza_webservice_cep = 0");
        empresas("(1, 'Empresa Matriz', '11.222.333/0001-81')");
        parametrosDeCliente();
        // The parties come before the client row and the relationship, both of which refer to
        // 19911 by its id.
        parte(19911);
        parte(19912);
        // Client code and party id are the same number here, so 19911 in the later inserts and
        // queries stands for either.
        sql("insert into talda_fin.cliente (id_entidade, codigo_cliente, razao_social, "
            "tipo_pessoa, cgc, cep, cep_cobranca, sequencial_situacao_cliente, "
            "especie_pagamento, tipo_troca, status_compra, origem) values (19911, 19911, "
            "'Parte 19911', 'F', '123.456.789-09', '14010-060', '14010-060', 1, 'CO', 'CH', 1, "
            "'C')");
        sql("insert into talda_ven.relacionamento_entidade values (nextval("
            "'talda_ven.sq_relacionamento_entidade'), 19911, 11)");
    }
    // The two parties differ only in id, code and name; they share the document number and the
    // address.
    void parte(int id) {
        const std::string n = std::to_string(id);
        sql("insert into talda_ven.entidade (id_entidade, codigo_entidade, nome, fantasia, "
            "tipo_entidade, cpf_cnpj, cep, endereco, numero, bairro, cidade, uf, rg_inscricao, "
            "numero_rg, fone, data_cadastro) values (" +
            n + ", " + n + ", 'Parte " + n +
            "', 'Fantasia', 'F', '123.456.789-09', '14010-060', 'Rua Álvares Cabral', '100', "
            "'Centro', 'Ribeirão Preto', 'SP', 'ISENTO', '1234', '1633334444', current_date)");
    }

    // Opens the client screen of the party and plays the user in it. With
    // comoAbriu the record is left in the state the show steps left it.
    void abre(ScriptedModalDriver& driver, const std::function<void(TF_Entidade2_Cliente&)>& acao,
              int parte = 19911, bool comoAbriu = false) {
        abreCliente(driver, parte, acao, false, comoAbriu);
    }
    // Writes a field the way a bound control would, entering edit mode if the record is neither in
    // edit nor in insert. It calls no exit handler, so a test that needs the checks made on
    // leaving a field calls the handler itself afterwards.
    static void poe(TF_Entidade2_Cliente& t, const char* nome, const plat::Value& v) {
        if (!t.qryCliente.editing())
            t.qryCliente.edit();
        t.qryCliente.fieldByName(QString::fromLatin1(nome)).setValue(v);
    }
    static plat::Field& campo(TF_Entidade2_Cliente& t, const char* nome) {
        return t.qryCliente.fieldByName(QString::fromLatin1(nome));
    }
};

// ---------------------------------------------------------------- point-of-sale export

class ClienteECFTest : public ClienteAbasTest {
  protected:
    // Client 19911 has export 4400 with two point-of-sale rows: 4410 with status 'P' and 4411 with
    // none. Row 4412 hangs on export 4401 of party 19912 and is there to show up in cancelados if
    // a cancellation reaches too far.
    void SetUp() override {
        ClienteAbasTest::SetUp();
        // No where clause is needed: cadastros stored a single client.
        sql("update talda_fin.cliente set exportar_modulo_pdv = 1, desconto_venda_ecf = 5");
        sql("insert into talda_pdv.tabela_exportar select 4400, id_tabela_base, '19911' "
            "from talda_pdv.tabela_base where table_name_morvanti = 'CLIENTE'");
        // Another client's export, which nothing here may touch.
        sql("insert into talda_pdv.tabela_exportar select 4401, id_tabela_base, '19912' "
            "from talda_pdv.tabela_base where table_name_morvanti = 'CLIENTE'");
        sql("insert into talda_pdv.tabela_exportar_ponto_venda (id_tabela_exportar_ponto_venda, "
            "id_tabela_exportar, situacao_integracao) values (4410, 4400, 'P'), "
            "(4411, 4400, null), (4412, 4401, 'P')");
    }
    // Lists each cancelled row as id:user:time, for example "4410:true:true". The first flag says
    // that the cancelling user is the session's own, the second that the cancellation is at most a
    // minute old. Without cancelled rows the result is "-".
    std::string cancelados() {
        return sql(
            "select coalesce(string_agg(id_tabela_exportar_ponto_venda || ':' || "
            "(usuario_cancelamento = session_user) || ':' || "
            "(data_cancelamento >= localtimestamp(0) - interval '1 minute'), ' ' order by "
            "1), '-') from talda_pdv.tabela_exportar_ponto_venda where data_cancelamento "
            "is not null");
    }
};

TEST_F(ClienteECFTest, AnIntegratedExportCannotBeSwitchedOff) {
    // One integrated row is enough to block the switch; 4411 stays without a status.
    sql("update talda_pdv.tabela_exportar_ponto_venda set situacao_integracao = 'I' "
        "where id_tabela_exportar_ponto_venda = 4410");
    ScriptedModalDriver driver;
    abre(driver, [&](TF_Entidade2_Cliente& t) {
        EXPECT_TRUE(t.cbExportarModuloPDV->isChecked());
        EXPECT_FALSE(t.dbeDescontoVendaECF->isReadOnly());
        ScriptedDialogs dialogs;
        dialogs.expect(
            QStringLiteral("Este cliente já foi integrado no módulo PDV e esta opção "
                           "não poderá ser alterada!"));
        // The click unticks the box and the screen has to put it back. The box, the field and the
        // discount are checked separately, because a refusal that restored only the box would
        // leave the record changed.
        testsupport::userClick(t.cbExportarModuloPDV);
        EXPECT_FALSE(dialogs.pending());
        EXPECT_TRUE(t.cbExportarModuloPDV->isChecked());
        EXPECT_EQ(campo(t, "EXPORTAR_MODULO_PDV").asInteger(), 1);
        EXPECT_EQ(campo(t, "DESCONTO_VENDA_ECF").asFloat(), 5);
    });
    // Read again after the screen has closed, so a cancellation made on the way out would show as
    // well.
    EXPECT_EQ(cancelados(), "-");
}

// No dialog is scripted, and the log must still be empty at the end: neither switching off with
// pending rows nor switching on again may ask anything.
TEST_F(ClienteECFTest, SwitchingOffCancelsThePendingExportsAndLocksTheDiscount) {
    ScriptedModalDriver driver;
    abre(driver, [&](TF_Entidade2_Cliente& t) {
        ScriptedDialogs dialogs;
        testsupport::userClick(t.cbExportarModuloPDV);
        EXPECT_FALSE(t.cbExportarModuloPDV->isChecked());
        EXPECT_EQ(campo(t, "EXPORTAR_MODULO_PDV").asInteger(), 0);
        EXPECT_TRUE(t.dbeDescontoVendaECF->isReadOnly());
        EXPECT_EQ(campo(t, "DESCONTO_VENDA_ECF").asFloat(), 0);
        // In the party's transaction: not yet seen from outside.
        EXPECT_EQ(cancelados(), "4410:true:true 4411:true:true");
        if (modulo().inTransaction()) {
            // The count from the other session is 0 only as long as the change is uncommitted,
            // hence the check for an open transaction around it.
            EXPECT_EQ(outra("select count(*) from talda_pdv.tabela_exportar_ponto_venda "
                            "where data_cancelamento is not null"),
                      "0");
        }
        // Ticking it again asks nothing and frees the discount.
        sql("update talda_pdv.tabela_exportar_ponto_venda set situacao_integracao = 'I'");
        // The rows were just set to 'I', the status that refuses switching off. The tick must go
        // through all the same, so that check applies in one direction only.
        testsupport::userClick(t.cbExportarModuloPDV);
        EXPECT_EQ(campo(t, "EXPORTAR_MODULO_PDV").asInteger(), 1);
        EXPECT_FALSE(t.dbeDescontoVendaECF->isReadOnly());
        EXPECT_TRUE(dialogs.log.empty());
    });
}

// Party 19912 has no client row, so the screen opens in insert. The last argument keeps the record
// as the show steps left it, which is what makes the starting values visible here.
TEST_F(ClienteECFTest, ANewClientStartsWithTheExportOffAndTheDiscountLocked) {
    ScriptedModalDriver driver;
    abre(
        driver,
        [&](TF_Entidade2_Cliente& t) {
            EXPECT_EQ(t.qryCliente.state(), plat::DataSet::State::Insert);
            EXPECT_EQ(campo(t, "EXPORTAR_MODULO_PDV").asInteger(), 0);
            EXPECT_FALSE(t.cbExportarModuloPDV->isChecked());
            EXPECT_TRUE(t.dbeDescontoVendaECF->isReadOnly());
        },
        19912, true);
}

// ---------------------------------------------------------------- attachments

class ClienteAnexoTest : public ClienteAbasTest {
  protected:
    void SetUp() override {
        ClienteAbasTest::SetUp();
        ASSERT_TRUE(pasta.isValid());
        // Stands in for the system's program launcher: it notes the arguments and reports success,
        // so no outside program starts during the tests. The former runner is kept for TearDown.
        anterior = plat::shell::setRunner([this](const QString&, const QStringList& args) {
            abertos << args.join(QLatin1Char(' '));
            return true;
        });
    }
    void TearDown() override {
        // The replacement captures this fixture, so it must be taken out before the fixture is
        // destroyed; a later call would otherwise write to a dead object.
        plat::shell::setRunner(anterior);
        ClienteAbasTest::TearDown();
    }
    // Writes a file into the test's temporary folder and returns its path, ready to be handed to
    // the file dialog.
    QString arquivo(const QString& nome, const QByteArray& conteudo) {
        return testsupport::gravaArquivo(pasta.filePath(nome), conteudo);
    }
    // Plays the user in the attachment list opened from the client screen.
    void naLista(ScriptedModalDriver& driver,
                 const std::function<void(registry::TF_Entidade2_Cliente_Anexo&)>& acao) {
        // Registered before the client screen opens, because the click that brings up the list
        // happens inside abre. Capturing acao by reference is enough, since the list is opened and
        // closed before abre returns.
        driver.on(QStringLiteral("F_Entidade2_Cliente_Anexo"), [&](plat::Form& f) {
            acao(static_cast<registry::TF_Entidade2_Cliente_Anexo&>(f));
            f.setModalResult(plat::mrCancel);
        });
        abre(driver, [&](TF_Entidade2_Cliente& t) { testsupport::userClick(t.btnAnexarArquivo); });
    }
    // Only registers the editor's handler; the editor appears later, when the test clicks or
    // double-clicks in the list. For that reason acao is copied into the handler: the function
    // object passed in may be gone by then.
    static void noEditor(
        ScriptedModalDriver& driver,
        const std::function<void(registry::TF_Entidade2_Cliente_Anexo_Detalhe&)>& acao) {
        driver.on(QStringLiteral("F_Entidade2_Cliente_Anexo_Detalhe"), [acao](plat::Form& f) {
            acao(static_cast<registry::TF_Entidade2_Cliente_Anexo_Detalhe&>(f));
            f.setModalResult(plat::mrOk);
        });
    }
    // One entry per attachment in id order, as name:bytes:note, for example "ficha.txt:3:Ficha". A
    // null content counts as -1 and a null note as "-". A row with a null name would be left out,
    // because string_agg skips nulls. An empty table gives "-".
    std::string guardado() {
        return sql(
            "select coalesce(string_agg(nome_anexo || ':' || coalesce(octet_length(anexo), "
            "-1) || ':' || coalesce(observacao, '-'), ' ' order by id_anexo), '-') "
            "from talda_fin.anexo_cliente");
    }

    // Removed from the disk together with its files when the fixture is destroyed.
    QTemporaryDir pasta;
    // One entry for each launch the replaced runner received, with its arguments joined by blanks.
    QStringList abertos;
    plat::shell::Runner anterior;
};

TEST_F(ClienteAnexoTest, AStoredPdfOpensAgainByteIdenticalInThePrivateFolder) {
    QByteArray pdf("%PDF-1.4\n");
    // Fills the file up to exactly 3 MiB with the values 0 to 250 in a scattered order: i = 0
    // gives 0, i = 1 gives 31, i = 9 gives 279 % 251 = 28. Zero bytes and bytes above 127 are
    // among them, so storing the content as text or stopping at a zero would change it.
    for (int i = 0; pdf.size() < 3 * 1024 * 1024; ++i)
        pdf.append(char(i * 31 % 251));
    const QString origem = arquivo(QStringLiteral("contrato.pdf"), pdf);
    ScriptedModalDriver driver;
    naLista(driver, [&](registry::TF_Entidade2_Cliente_Anexo& l) {
        EXPECT_EQ(l.MainTable.recordCount(), 0);
        // Set up while the list is showing and before B_Novo is clicked, since that click opens
        // the editor and returns only after it has closed.
        noEditor(driver, [&](registry::TF_Entidade2_Cliente_Anexo_Detalhe& e) {
            e.MainTable->fieldByName(QStringLiteral("OBSERVACAO"))
                .setValue(QStringLiteral("Contrato social"));
            ScriptedDialogs dialogs;
            dialogs.expectOpenFile(origem);
            testsupport::userClick(e.btnAnexarArquivo);
            EXPECT_FALSE(dialogs.pending());
            EXPECT_EQ(e.edtNomeAnexo->text().toStdString(), "contrato.pdf");
            // Picking the file fills the name and leaves the record in edit; the handler's mrOk
            // then closes the editor.
            EXPECT_TRUE(e.MainTable->editing());
        });
        testsupport::userClick(l.B_Novo);
        ASSERT_EQ(l.MainTable.recordCount(), 1);
        EXPECT_EQ(l.MainTable.fieldByName(QStringLiteral("USUARIO")).asString(),
                  frame::CurrentDbUser());
        testsupport::userClick(l.B_Abrir);
    });
    // The stored length is 3145728 bytes, the full size of the source, and the note typed before
    // the file was picked is kept.
    EXPECT_EQ(guardado(), "contrato.pdf:" + std::to_string(pdf.size()) + ":Contrato social");
    ASSERT_EQ(abertos.size(), 1);
    const QFileInfo aberto(abertos[0]);
    EXPECT_EQ(aberto.fileName().toStdString(), "contrato.pdf");
    // CaminhoAnexo is asked with an arbitrary name because only its folder matters here; the
    // opened copy must lie in that same folder.
    EXPECT_EQ(aberto.absolutePath(),
              QFileInfo(registry::TF_Entidade2_Cliente_Anexo::CaminhoAnexo(QStringLiteral("x.pdf")))
                  .absolutePath());
    EXPECT_TRUE(aberto.absolutePath().startsWith(
        QFileInfo(frame::DiretorioTemporario()).absoluteFilePath()));
    // Reads back the copy that was handed to the launcher, not the source file. The contents are
    // compared inside EXPECT_TRUE because EXPECT_EQ would print both 3 MiB arrays on a mismatch.
    QFile f(abertos[0]);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    EXPECT_TRUE(f.readAll() == pdf);
}

// Three picks in one editor session: a cancelled dialog, a file that does not exist and a good
// one. The first two must leave both the stored row and the open edit as they were, or the third
// could not replace the file.
TEST_F(ClienteAnexoTest, CancellingKeepsTheFileAndASecondFileReplacesIt) {
    // The content 'abc' is three bytes long, which is the 3 in the expected "ficha.txt:3:Ficha".
    sql("insert into talda_fin.anexo_cliente (id_anexo, codigo_cliente, observacao, nome_anexo, "
        "anexo) values (4400, 19911, 'Ficha', 'ficha.txt', 'abc')");
    const QString outro = arquivo(QStringLiteral("ficha-nova.pdf"), QByteArray("%PDF-nova"));
    ScriptedModalDriver driver;
    naLista(driver, [&](registry::TF_Entidade2_Cliente_Anexo& l) {
        noEditor(driver, [&](registry::TF_Entidade2_Cliente_Anexo_Detalhe& e) {
            EXPECT_EQ(e.edtNomeAnexo->text().toStdString(), "ficha.txt");
            ScriptedDialogs dialogs;
            // An empty optional plays the user closing the file dialog without a choice.
            dialogs.expectOpenFile(std::nullopt);
            testsupport::userClick(e.btnAnexarArquivo);
            EXPECT_EQ(guardado(), "ficha.txt:3:Ficha");
            // A file that cannot be read: a clear error, the stored one stays.
            QStringList erros;
            // Catches the error form and collects its text, so that the test can check both the
            // reason and the file name it mentions.
            driver.on(QStringLiteral("TF_Erro"), [&](plat::Form& f) {
                erros << static_cast<frame::TF_Erro&>(f).Memo1->text();
            });
            // This path lies in the temporary folder, but no file was written there.
            dialogs.expectOpenFile(pasta.filePath(QStringLiteral("sumiu.pdf")));
            testsupport::userClick(e.btnAnexarArquivo);
            ASSERT_EQ(erros.size(), 1);
            EXPECT_TRUE(erros[0].contains(QStringLiteral("Não foi possível ler o arquivo")));
            EXPECT_TRUE(erros[0].contains(QStringLiteral("sumiu.pdf")));
            EXPECT_EQ(guardado(), "ficha.txt:3:Ficha");
            EXPECT_TRUE(e.MainTable->editing());
            dialogs.expectOpenFile(outro);
            testsupport::userClick(e.btnAnexarArquivo);
            EXPECT_FALSE(dialogs.pending());
            EXPECT_EQ(e.edtNomeAnexo->text().toStdString(), "ficha-nova.pdf");
        });
        // The double-click is what opens the editor on the current row; the handler above must
        // already be registered by then.
        l.DBGrid1->onDblClick(*l.DBGrid1);
        EXPECT_EQ(l.MainTable.fieldByName(QStringLiteral("NOME_ANEXO")).asString().toStdString(),
                  "ficha-nova.pdf");
    });
    // "%PDF-nova" has nine bytes. The note is still "Ficha", so replacing the file changes name
    // and content and nothing else.
    EXPECT_EQ(guardado(), "ficha-nova.pdf:9:Ficha");
}

// The stored name carries parent-folder steps, and the question must already show the bare "x.sh".
// The test answers No and then Yes to the same row, then deletes it.
TEST_F(ClienteAnexoTest, AStoredNameOpensByItsBaseNameAndAProgramIsAskedAbout) {
    sql("insert into talda_fin.anexo_cliente (id_anexo, codigo_cliente, nome_anexo, anexo) "
        "values (4401, 19911, '../../x.sh', 'echo')");
    ScriptedModalDriver driver;
    naLista(driver, [&](registry::TF_Entidade2_Cliente_Anexo& l) {
        ScriptedDialogs dialogs;
        dialogs.expect(QStringLiteral("O anexo \"x.sh\" não é um documento conhecido"), plat::mrNo);
        testsupport::userClick(l.B_Abrir);
        // After No the launcher has not been called; the single entry checked at the end therefore
        // comes from the Yes.
        EXPECT_TRUE(abertos.isEmpty());
        dialogs.expect(QStringLiteral("O anexo \"x.sh\""), plat::mrYes);
        testsupport::userClick(l.B_Abrir);
        EXPECT_FALSE(dialogs.pending());
        // Deleting asks, then the list is read again.
        dialogs.expect(QStringLiteral("?"), plat::mrYes);
        testsupport::userClick(l.B_Exclui);
        EXPECT_FALSE(dialogs.pending());
        EXPECT_EQ(l.MainTable.recordCount(), 0);
    });
    ASSERT_EQ(abertos.size(), 1);
    // The path equals the one built from the plain base name, so the "../../" of the stored name
    // has no effect on where the copy is placed.
    EXPECT_EQ(abertos[0],
              registry::TF_Entidade2_Cliente_Anexo::CaminhoAnexo(QStringLiteral("x.sh")));
    EXPECT_EQ(guardado(), "-");
}

// ---------------------------------------------------------------- order categories

class ClienteCategoriaTest : public ClienteAbasTest {
  protected:
    // Categories 4401 and 4403 are active, 4402 is not. The tests rely on that for the refusal and
    // for what the search may offer.
    void SetUp() override {
        ClienteAbasTest::SetUp();
        sql("insert into talda_ven.categoria_pedido (sequencial_categoria_pedido, descricao, "
            "ativa) values (4401, 'VENDA', 1), (4402, 'BONIFICACAO', 0), (4403, 'TROCA', 1)");
    }
    // Each category the client holds appears as id:flag, for example "4401:1". The column name is
    // in quotes because default is a reserved word in SQL. No rows give "-".
    std::string categorias() {
        return sql(
            "select coalesce(string_agg(sequencial_categoria_pedido || ':' || \"default\", "
            "' ' order by 1), '-') from talda_ven.categoria_pedido_cliente");
    }
    static plat::SpeedButton* botao(TF_Entidade2_Cliente& t, const char* nome) {
        return t.botaoSatelite(QString::fromLatin1(nome));
    }
};

TEST_F(ClienteCategoriaTest, DeletingFromAnEmptyListWarnsAndOpensNoEditor) {
    ScriptedModalDriver driver;
    abre(driver, [&](TF_Entidade2_Cliente& t) {
        ScriptedDialogs dialogs;
        dialogs.expect(QStringLiteral("Não existe nenhum registro para ser excluído!"), plat::mrOk,
                       QStringLiteral(".:: Advertência ::."));
        testsupport::userClick(botao(t, "B_ExcluiCategoria"));
        EXPECT_FALSE(dialogs.pending());
    });
    // The one form shown is the client screen itself, which proves that no editor came up.
    EXPECT_EQ(driver.shown.size(), 1u);
}

// The inactive category is let through when the field is left, with an empty description as the
// only sign, and is refused on saving. The editor must survive the refusal so that the user can
// put in another category.
TEST_F(ClienteCategoriaTest, AnInactiveCategoryIsRefusedAtPostWithTheEditorOpen) {
    ScriptedModalDriver driver;
    driver.on(QStringLiteral("F_Entidade2_ClienteCateg"), [&](plat::Form& f) {
        auto& e = static_cast<registry::TF_Entidade2_ClienteCateg&>(f);
        ASSERT_EQ(e.MainTable->state(), plat::DataSet::State::Insert);
        EXPECT_EQ(e.MainTable->fieldByName(QStringLiteral("DEFAULT")).asInteger(), 0);
        e.MainTable->fieldByName(QStringLiteral("SEQUENCIAL_CATEGORIA_PEDIDO")).setValue(4402);
        // Setting the value from code does not leave the field, so the handler that looks up the
        // description is called by hand.
        e.dbSequencialCategExit();
        EXPECT_TRUE(e.lblDescricaoCategoria->text().isEmpty());
        ScriptedDialogs dialogs;
        dialogs.expect(QStringLiteral("Atenção! Esta categoria está desativada!"));
        testsupport::userClick(e.B_Grava);
        EXPECT_FALSE(dialogs.pending());
        // Still in edit and nothing stored: the same record is corrected to 4401 below and saved
        // without opening a new editor.
        EXPECT_TRUE(e.MainTable->editing());
        EXPECT_EQ(categorias(), "-");
        e.MainTable->fieldByName(QStringLiteral("SEQUENCIAL_CATEGORIA_PEDIDO")).setValue(4401);
        e.dbSequencialCategExit();
        EXPECT_EQ(e.lblDescricaoCategoria->text().toStdString(), "VENDA");
        testsupport::userClick(e.cbCategoriaPadrao);
        testsupport::userClick(e.B_Grava);
        e.setModalResult(plat::mrOk);
    });
    abre(driver, [&](TF_Entidade2_Cliente& t) {
        testsupport::userClick(botao(t, "B_AdicionaCategoria"));
        // The client screen's list must show the new row without being reopened. The flag ticked
        // in the editor appears there as "Sim".
        ASSERT_EQ(t.Q_Categoria_Pedido_Cliente.recordCount(), 1);
        EXPECT_EQ(t.Q_Categoria_Pedido_Cliente.fieldByName(QStringLiteral("DESCRICAO"))
                      .asString()
                      .toStdString(),
                  "VENDA");
        EXPECT_EQ(t.Q_Categoria_Pedido_Cliente.fieldByName(QStringLiteral("DESCRICAO_DEFAULT"))
                      .asString()
                      .toStdString(),
                  "Sim");
    });
    // The editor's save commits the party's transaction.
    EXPECT_EQ(outra("select count(*) from talda_ven.categoria_pedido_cliente"), "1");
    // The 1 after the colon comes from the click on cbCategoriaPadrao; the record started with 0.
    EXPECT_EQ(categorias(), "4401:1");
}

// The client already holds the inactive category 4402. Saving only its default flag must pass
// without a message, so the check on inactive categories applies when the category itself changes.
TEST_F(ClienteCategoriaTest, ChangingOnlyTheDefaultFlagChecksNothingAndTheSearchOffersTheRest) {
    sql("insert into talda_ven.categoria_pedido_cliente values (4410, 19911, 4402, 0), "
        "(4411, 19911, 4401, 0)");
    ScriptedModalDriver driver;
    driver.on(QStringLiteral("F_Entidade2_ClienteCateg"), [&](plat::Form& f) {
        auto& e = static_cast<registry::TF_Entidade2_ClienteCateg&>(f);
        ScriptedDialogs dialogs;
        testsupport::userClick(e.cbCategoriaPadrao);
        testsupport::userClick(e.B_Grava);
        EXPECT_TRUE(dialogs.log.empty());
        // The search offers the active categories the client does not hold.
        driver.on(QStringLiteral("F_PesquisaGlobal2"), [&](plat::Form& p) {
            auto& pg = static_cast<forms::TF_PesquisaGlobal2&>(p);
            // Of the three categories the client holds 4401 and 4402, and 4402 is inactive
            // besides, so 4403 is the single row left.
            EXPECT_EQ(pg.Query->recordCount(), 1);
            EXPECT_EQ(pg.Query->field(0).asInteger(), 4403);
            pg.B_OK->click();
        });
        // The save above ended the edit, and the search writes its choice into the record, so the
        // record is put in edit again. The cancel below drops the choice, which keeps 4402 on the
        // stored row.
        e.MainTable->edit();
        testsupport::userClick(e.btnPesquisaCategoria);
        EXPECT_EQ(e.lblDescricaoCategoria->text().toStdString(), "TROCA");
        e.MainTable->cancel();
        e.setModalResult(plat::mrOk);
    });
    abre(driver, [&](TF_Entidade2_Cliente& t) {
        // Places the list on the inactive category first, because the double-click opens the
        // editor on the current row.
        ASSERT_TRUE(t.Q_Categoria_Pedido_Cliente.locate(
            QStringLiteral("SEQUENCIAL_CATEGORIA_PEDIDO"), {plat::Value(4402)}));
        plat::DBGrid* grade = t.satelite(QStringLiteral("DBGrid14"));
        grade->onDblClick(*grade);
    });
    EXPECT_EQ(categorias(), "4401:0 4402:1");
}

// ---------------------------------------------------------------- commercial information

class ClienteComercialTest : public ClienteAbasTest {
  protected:
    void SetUp() override {
        ClienteAbasTest::SetUp();
        // Client type 4401 uses the standard price table 4401 and sales channel 4401. Type 4402
        // has no standard table and belongs to channel 4402.
        sql("insert into talda_ven.tabela_preco (sequencial_tabela_preco, numero_tabela, "
            "descricao) values (4401, 101, 'PADRAO VAREJO'), (4402, 102, 'ATACADO')");
        sql("insert into talda_ven.canal_vendas values (4401, 'VAREJO'), (4402, 'FOOD SERVICE')");
        sql("insert into talda_fin.tipo_cliente (sequencial_tipo_cliente, codigo_tipo_cliente, "
            "descricao, detalhe, utiliza_tabela_preco_padrao, sequencial_tabela_preco, "
            "id_canal_vendas) values (4401, 4401, 'SUPERMERCADO', 'Auto-serviço', 1, 4401, "
            "4401), (4402, 4402, 'RESTAURANTE', null, 0, null, 4402)");
        sql("insert into talda_ven.tipo_atendimento values (4401, 'AUTO SERVICO'), "
            "(4403, 'SEM ITENS')");
        sql("insert into talda_fin.cliente_metragem values (4401, 'ATE 100 M2'), "
            "(4402, 'ATE 500 M2'), (4403, 'ACIMA DE 1000 M2')");
        sql("insert into talda_fin.cliente_funcionarios values (4401, 'ATE 10')");
        sql("insert into talda_fin.cliente_niveis values (4401, 'NIVEL A')");
        // Service type 4401 has two items. The first names floor area 4402, employees 4401 and
        // level 4401; the second names floor area 4401 and leaves the other two null. Service type
        // 4403 has no item at all, and no item names floor area 4403.
        sql("insert into talda_ven.tipo_atendimento_item values (4401, 4401, 4402, 4401, 4401, "
            "1), (4402, 4401, 4401, null, null, 0)");
        // Together with service type 4401 the client type gets channel 4402, which differs from
        // its own channel 4401. The tests can thus tell from the number which of the two rules
        // supplied the channel.
        sql("insert into talda_fin.tipo_cliente_canal values (4401, 4401, 4402)");
    }
    // Joins the five fields in a fixed order with "-" for null, so that one comparison shows which
    // were filled and which were cleared.
    static std::string ids(TF_Entidade2_Cliente& t) {
        std::string r;
        for (const char* c : {"ID_CLIENTE_METRAGEM", "ID_CLIENTE_FUNCIONARIOS", "ID_CLIENTE_NIVEIS",
                              "BANDEJADO", "ID_CANAL_VENDAS"}) {
            const plat::Field& f = campo(t, c);
            r += (r.empty() ? "" : " ") +
                 (f.isNull() ? std::string("-") : f.asString().toStdString());
        }
        return r;
    }
    // The client's price tables as table:standard flag, for example "4402:0", or "-" when there
    // are none.
    std::string tabelas() {
        return sql(
            "select coalesce(string_agg(sequencial_tabela_preco || ':' || padrao, ' ' "
            "order by 1), '-') from talda_fin.cliente_tabela_preco");
    }
};

// Goes through one editing session step by step; each step starts from the values the one before
// left in the record, so the order of the blocks matters.
TEST_F(ClienteComercialTest, AServiceTypeCopiesItsFirstItemAndClearingFallsBackToTheTypesChannel) {
    sql("update talda_fin.cliente set sequencial_tipo_cliente = 4401");
    ScriptedModalDriver driver;
    abre(driver, [&](TF_Entidade2_Cliente& t) {
        registry::TAbaClienteComercial& aba = *t.abaComercial;
        poe(t, "ID_TIPO_ATENDIMENTO", 4401);
        aba.edtTipoAtendimentoExit();
        // Floor area 4402, employees 4401, level 4401 and the flag 1 come from the first item. The
        // last number is the channel set for this pair of client type and service type, not the
        // type's own 4401.
        EXPECT_EQ(ids(t), "4402 4401 4401 1 4402");
        EXPECT_EQ(campo(t, "DESCRICAO_CLIENTE_METRAGEM").asString().toStdString(), "ATE 500 M2");
        EXPECT_EQ(campo(t, "NIVEL").asString().toStdString(), "NIVEL A");
        EXPECT_EQ(campo(t, "DESCRICAO_CANAL_VENDAS").asString().toStdString(), "FOOD SERVICE");
        // A floor area no item of the service type names.
        ScriptedDialogs dialogs;
        poe(t, "ID_CLIENTE_METRAGEM", 4403);
        dialogs.expect(
            QStringLiteral("Metragem Cliente não Cadastrada para este Tipo de Atendimento!"));
        // The handler shows its message and then throws SilentAbort, which carries no message of
        // its own. The dialog script checks the text, the expectation here that the step really
        // stopped.
        EXPECT_THROW(aba.edtMetragemExit(), plat::SilentAbort);
        // Floor area 4401 belongs to the second item. It is accepted although the first item was
        // the one copied, so the check covers the items of the service type as a whole.
        poe(t, "ID_CLIENTE_METRAGEM", 4401);
        aba.edtMetragemExit();
        // A service type without items is refused.
        poe(t, "ID_TIPO_ATENDIMENTO", 4403);
        dialogs.expect(QStringLiteral("Itens do Tipo de Atendimento não Cadastrado!"));
        EXPECT_THROW(aba.edtTipoAtendimentoExit(), plat::SilentAbort);
        // Cleared: the four ids go, the channel is the client type's own.
        poe(t, "ID_TIPO_ATENDIMENTO", plat::Value());
        aba.edtTipoAtendimentoExit();
        // BANDEJADO keeps the 1 it was given by the item; clearing does not reset it. The channel
        // returns from 4402 to 4401.
        EXPECT_EQ(ids(t), "- - - 1 4401");
        EXPECT_TRUE(campo(t, "ID_TIPO_ATENDIMENTO").isNull());
        EXPECT_TRUE(campo(t, "DESCRICAO_CLIENTE_METRAGEM").isNull());
        // Floor area, employees and level need a service type.
        poe(t, "ID_CLIENTE_NIVEIS", 4401);
        dialogs.expect(QStringLiteral("É Necessário Informar o Tipo de Atendimento!"));
        EXPECT_THROW(aba.edtNivelExit(), plat::SilentAbort);
        dialogs.expect(QStringLiteral("É Necessário Informar o Tipo de Atendimento!"));
        // The search button shows the same message as the exit handler, but here no exception
        // comes out of the click.
        testsupport::userClick(aba.btnMetragem);
        // Without a client type no service type is taken.
        poe(t, "CODIGO_TIPO_CLIENTE", plat::Value());
        aba.edtTipoClienteExit();
        EXPECT_TRUE(campo(t, "ID_CANAL_VENDAS").isNull());
        poe(t, "ID_TIPO_ATENDIMENTO", 4401);
        dialogs.expect(QStringLiteral("É Necessário informar o Tipo de Cliente!"));
        EXPECT_THROW(aba.edtTipoAtendimentoExit(), plat::SilentAbort);
        EXPECT_FALSE(dialogs.pending());
    });
}

// Follows the client's price tables through four changes of type: unknown, standard table, the
// same again, and no standard table. Between the steps the rows are read directly from the
// database.
TEST_F(ClienteComercialTest, AStandardPriceTableTypeRebuildsThePriceTablesOnceAndCommits) {
    // A table that does not belong to the type, so that a rebuild is seen to replace the old rows
    // and not merely to add one.
    sql("insert into talda_fin.cliente_tabela_preco values (4420, 19911, 4402, 0)");
    ScriptedModalDriver driver;
    abre(driver, [&](TF_Entidade2_Cliente& t) {
        registry::TAbaClienteComercial& aba = *t.abaComercial;
        // Noted before the rebuild, which commits. Afterwards the module must be inside or outside
        // a transaction just as it was, or the rest of the edit would lose its footing.
        const bool emTransacao = modulo().inTransaction();
        // An unknown type is refused.
        ScriptedDialogs dialogs;
        poe(t, "CODIGO_TIPO_CLIENTE", 4499);
        dialogs.expect(QStringLiteral("Tipo Cliente não Cadastrado!"));
        EXPECT_THROW(aba.edtTipoClienteExit(), plat::SilentAbort);
        EXPECT_EQ(tabelas(), "4402:0");
        poe(t, "CODIGO_TIPO_CLIENTE", 4401);
        poe(t, "CONTATO", QStringLiteral("Maria"));
        aba.edtTipoClienteExit();
        EXPECT_EQ(campo(t, "DESCRICAO_TIPO_CLIENTE").asString().toStdString(), "SUPERMERCADO");
        EXPECT_TRUE(t.V_UtilizaTabelaPrecoPadrao);
        // The old 4402 is gone and the type's own table 4401 is there, marked as standard.
        EXPECT_EQ(tabelas(), "4401:1");
        // Committed: another session sees the rows; the edit goes on in a new transaction.
        EXPECT_EQ(outra("select string_agg(sequencial_tabela_preco::text, ' ') from "
                        "talda_fin.cliente_tabela_preco"),
                  "4401");
        EXPECT_EQ(modulo().inTransaction(), emTransacao);
        EXPECT_EQ(t.Q_TabelaPreco.recordCount(), 1);
        // Leaving again without a change rebuilds nothing.
        sql("delete from talda_fin.cliente_tabela_preco");
        // The rows were deleted by hand, so a second rebuild would give itself away as "4401:1";
        // "-" shows that the unchanged type was recognised.
        aba.edtTipoClienteExit();
        EXPECT_EQ(tabelas(), "-");
        // A type without the standard table rebuilds nothing either.
        poe(t, "CODIGO_TIPO_CLIENTE", 4402);
        aba.edtTipoClienteExit();
        EXPECT_FALSE(t.V_UtilizaTabelaPrecoPadrao);
        EXPECT_EQ(tabelas(), "-");
        EXPECT_FALSE(dialogs.pending());
    });
}

// A new client has no code yet to hang price tables on. The change of type must still work: the
// type is filled in and the price query is open but empty.
TEST_F(ClienteComercialTest, ANewClientRebuildsWithoutAClientCode) {
    ScriptedModalDriver driver;
    abre(
        driver,
        [&](TF_Entidade2_Cliente& t) {
            ASSERT_EQ(t.qryCliente.state(), plat::DataSet::State::Insert);
            poe(t, "CODIGO_TIPO_CLIENTE", 4401);
            t.abaComercial->edtTipoClienteExit();
            EXPECT_TRUE(campo(t, "CODIGO_CLIENTE").isNull());
            EXPECT_EQ(campo(t, "SEQUENCIAL_TIPO_CLIENTE").asInteger(), 4401);
            EXPECT_TRUE(t.Q_TabelaPreco.active());
            EXPECT_EQ(t.Q_TabelaPreco.recordCount(), 0);
        },
        19912, true);
    // Nothing was written for the missing code, not even a row left behind once the screen has
    // closed.
    EXPECT_EQ(tabelas(), "-");
}

// ---------------------------------------------------------------- ledger account

class ClienteContabilidadeTest : public ClienteAbasTest {
  protected:
    void SetUp() override {
        ClienteAbasTest::SetUp();
        // Company 1 is a branch of company 2; company 3 is another group.
        sql("insert into talda_fis.empresa (codigo_empresa, razao_social, cgc) values "
            "(2, 'Matriz', '11.222.333/0002-62'), (3, 'Outra', '11.222.333/0003-43')");
        sql("insert into talda_fis.filial values (2, 1)");
        // Users type the number in conta, while the tables link by codigo_conta_contabil: typing
        // 1101 means account 4402. Account 4401 (1100) is the parent of 4402, 4403 and 4407, and
        // 4404 (2100) is the parent of 4405.
        sql("insert into talda_fis.conta_contabil (codigo_conta_contabil, codigo_empresa, conta, "
            "classificacao, descricao, ativa, codigo_conta_pai, tipo_classificacao) values "
            "(4401, 2, 1100, '1.1', 'CLIENTES', 1, null, 'A'), "
            "(4402, 2, 1101, '1.1.0001', 'CLIENTE ANTIGO', 1, 4401, 'A'), "
            "(4403, 2, 1102, '1.1.0002', 'NAO HABILITADA', 1, 4401, 'A'), "
            "(4404, 2, 2100, '2.1', 'FORNECEDORES', 1, null, 'P'), "
            "(4405, 2, 2101, '2.1.0001', 'FORNECEDOR', 1, 4404, 'P'), "
            "(4406, 3, 3101, '1.1.0001', 'OUTRA EMPRESA', 1, null, 'A'), "
            "(4407, 2, 1103, '1.1.0003', 'DESATIVADA', 0, 4401, 'A')");
        // The accounts open to clients. 2100, 3101 and 1103 are on this list, so each is refused
        // for its own reason: a child account, another company, being inactive. 1102 is like 1101
        // except that it is missing here.
        sql("insert into talda_fis.conta_contabil_cliente values (4402), (4404), (4406), (4407)");
        sql("insert into talda_fis.parametros values (2, 1, 1, 'A')");
    }
    // The number of accounts, then each link as company:account. "7 -" means the seven accounts of
    // SetUp and no link.
    std::string contas() {
        return sql(
            "select count(*) || ' ' || coalesce((select string_agg(codigo_empresa || ':' "
            "|| codigo_conta_contabil, ' ') from talda_fis.parametro_cliente), '-') from "
            "talda_fis.conta_contabil");
    }
};

TEST_F(ClienteContabilidadeTest, TheLedgerAccountIsALastLevelClientAccountOfTheCompanysGroup) {
    ScriptedModalDriver driver;
    abre(driver, [&](TF_Entidade2_Cliente& t) {
        registry::TAbaClienteContabilidade& aba = *t.abaContabilidade;
        const struct {
            const char* caso;
            int conta;
        } recusadas[] = {{"desconhecida", 9999},
                         {"não habilitada para clientes", 1102},
                         {"com contas filhas", 2100},
                         {"de outra empresa", 3101},
                         {"desativada", 1103}};
        for (const auto& r : recusadas) {
            SCOPED_TRACE(r.caso);
            // A fresh dialog script for each case, so that a message missing in one round cannot
            // be made up for in the next.
            ScriptedDialogs dialogs;
            poe(t, "CONTA", r.conta);
            dialogs.expect(QStringLiteral("Conta não parametrizada, ou não existe no Morvanti"));
            EXPECT_THROW(aba.dbeContaExit(), plat::SilentAbort);
            EXPECT_FALSE(dialogs.pending());
        }
        // The head office's account serves the branch.
        poe(t, "CONTA", 1101);
        // Account 1101 belongs to company 2, while the party was set up under company 1.
        aba.dbeContaExit();
        EXPECT_EQ(campo(t, "DESCRICAO_CONTA").asString().toStdString(), "CLIENTE ANTIGO");
        // An empty account is allowed: no message, and the description of the previous account is
        // removed.
        poe(t, "CONTA", plat::Value());
        aba.dbeContaExit();
        EXPECT_TRUE(campo(t, "DESCRICAO_CONTA").isNull());
    });
}

// Checks the synthetic account first, then confirms twice, once with No and once with Yes to
// replacing. The checks must come first, because the account created at the end hangs under the
// one that passed them.
TEST_F(ClienteContabilidadeTest, TheSyntheticAccountIsCheckedAndConfirmingCreatesOneLinkedAccount) {
    // Gives the client an account beforehand, which is why confirming asks the second question
    // about replacing it.
    sql("update talda_fin.cliente set codigo_conta_contabil = 4402");
    ScriptedModalDriver driver;
    abre(driver, [&](TF_Entidade2_Cliente& t) {
        registry::TAbaClienteContabilidade& aba = *t.abaContabilidade;
        t.PageControl1->setActivePage(t.tsContabilidade);
        // The panel is open at this point although the client row already names account 4402;
        // parametro_cliente holds no row yet.
        EXPECT_FALSE(aba.pnlContaAnalitica->isHidden());
        EXPECT_TRUE(aba.Edt_ContaSintetica->isEnabled());
        ScriptedDialogs dialogs;
        // Another kind of synthetic account, and an analytic one.
        aba.Edt_ContaSintetica->setText(QStringLiteral("2100"));
        // Account 2100 is stored with kind 'P' and the parameters of company 2 with 'A'; the
        // message spells them out as "Passivo" and "Ativo".
        dialogs.expect(QStringLiteral(
            "Atenção! O Tipo da Conta Sintética Informada \"Passivo\" não é o mesmo tipo de conta "
            "parametrizado em Parâmetros Contábil, Aba Contas Contábeis/Conta Analítica "
            "Automática/Cliente \"Ativo\"."));
        EXPECT_THROW(aba.Edt_ContaSinteticaExit(), plat::SilentAbort);
        // Account 1101 has the right kind but no accounts below it, so it fails the second check
        // and not the first.
        aba.Edt_ContaSintetica->setText(QStringLiteral("1101"));
        dialogs.expect(QStringLiteral("Atenção! A conta não é Sintética."));
        EXPECT_THROW(aba.Edt_ContaSinteticaExit(), plat::SilentAbort);
        aba.Edt_ContaSintetica->setText(QStringLiteral("1100"));
        aba.Edt_ContaSinteticaExit();
        EXPECT_EQ(aba.Lbl_ContaAnalitica->text().toStdString(), "CLIENTES");
        // The client has an account: No to replacing it creates nothing.
        dialogs.expect(QStringLiteral("Deseja incluir Conta Contábil Automaticamente?"),
                       plat::mrYes);
        dialogs.expect(QStringLiteral("Já existe Conta Contábil vinculada a este Cliente! Deseja "
                                      "substituir?"),
                       plat::mrNo);
        testsupport::userClick(aba.SpB_ConfirmaContaAnalitica);
        EXPECT_FALSE(dialogs.pending());
        // Still the seven accounts and no link, although the first question was answered with Yes.
        EXPECT_EQ(contas(), "7 -");
        // Yes: one account under the synthetic one, linked for the company.
        dialogs.expect(QStringLiteral("Deseja incluir Conta Contábil Automaticamente?"),
                       plat::mrYes);
        dialogs.expect(QStringLiteral("Deseja substituir?"), plat::mrYes);
        dialogs.expect(QStringLiteral("Processo realizado com sucesso."));
        testsupport::userClick(aba.SpB_ConfirmaContaAnalitica);
        EXPECT_FALSE(dialogs.pending());
        // 2102 is one more than 2101, the highest number among the accounts of company 2. The
        // higher 3101 belongs to company 3 and does not count.
        EXPECT_EQ(campo(t, "CONTA").asInteger(), 2102);
        EXPECT_EQ(campo(t, "DESCRICAO_CONTA").asString().toStdString(), "Parte 19911");
        // Creating the account does not end the user's edit of the client.
        EXPECT_TRUE(t.qryCliente.editing());
        EXPECT_EQ(t.Q_ParametroConta.recordCount(), 1);
        // Now the client has one: the panel is locked.
        EXPECT_FALSE(aba.Edt_ContaSintetica->isEnabled());
        EXPECT_FALSE(aba.SpB_ConfirmaContaAnalitica->isEnabled());
    });
    // Read from another session, so the client row, the new account and its release for clients
    // are all committed. The result reads: number 2102, parent 4401, kind A taken over from the
    // parent's side, and one release row.
    EXPECT_EQ(outra("select c.conta || ' ' || c.codigo_conta_pai || ' ' || c.tipo_classificacao "
                    "|| ' ' || (select count(*) from talda_fis.conta_contabil_cliente x where "
                    "x.codigo_conta_contabil = c.codigo_conta_contabil) from talda_fin.cliente k "
                    "join talda_fis.conta_contabil c on c.codigo_conta_contabil = "
                    "k.codigo_conta_contabil"),
              "2102 4401 A 1");
    // The link is kept for company 1, the branch, and there is one of it.
    EXPECT_EQ(outra("select count(*) from talda_fis.parametro_cliente where codigo_empresa = 1"),
              "1");
}

// ---------------------------------------------------------------- preferences

class ClientePreferenciasTest : public ClienteAbasTest {
  protected:
    void SetUp() override {
        ClienteAbasTest::SetUp();
        sql("insert into talda_ven.layout_exp (id_layout_exp, descricao, ativo) values "
            "(4401, 'ETIQUETA PADRAO', 1), (4402, 'ETIQUETA ANTIGA', 0)");
        // Layout 4401 is active and for expedition, 4402 is active but not for expedition, and
        // 4403 is for expedition but inactive. Each refusal in the test therefore comes from a
        // single broken condition.
        sql("insert into talda_ven.layout_arquivo_exp_rec (id_layout_arquivo_exp_rec, descricao, "
            "ativo, expedicao) values (4401, 'EXPEDICAO', 1, 1), (4402, 'RECEPCAO', 1, 0), "
            "(4403, 'EXPEDICAO ANTIGA', 0, 1)");
    }
};

TEST_F(ClientePreferenciasTest, LayoutsAreRefusedWhenInactiveOrNotForExpedition) {
    ScriptedModalDriver driver;
    abre(driver, [&](TF_Entidade2_Cliente& t) {
        registry::TAbaClientePreferencias& aba = *t.abaPreferencias;
        ScriptedDialogs dialogs;
        poe(t, "LAYOUT_ETQ_CLIENTE_EXPEDICAO", 4402);
        dialogs.expect(
            QStringLiteral("O Layout (4402) encontra-se inativo! Por favor, verifique! "));
        EXPECT_THROW(aba.DBE_LayoutEtiquetaExit(), plat::SilentAbort);
        // The refused layout leaves no description behind that could pass for a valid choice.
        EXPECT_TRUE(campo(t, "LAYOUT_ETQ_CLIENTE_DESCRICAO").isNull());
        poe(t, "LAYOUT_ETQ_CLIENTE_EXPEDICAO", 4499);
        dialogs.expect(QStringLiteral("Layout (4499) inexistente! Por favor, verifique!"));
        EXPECT_THROW(aba.DBE_LayoutEtiquetaExit(), plat::SilentAbort);
        poe(t, "LAYOUT_ETQ_CLIENTE_EXPEDICAO", 4401);
        aba.DBE_LayoutEtiquetaExit();
        EXPECT_EQ(campo(t, "LAYOUT_ETQ_CLIENTE_DESCRICAO").asString().toStdString(),
                  "ETIQUETA PADRAO");
        // A reception layout, and an inactive one: refused with both columns cleared.
        const struct {
            int id;
            const char* erro;
        } casos[] = {{4402, "não é do Tipo \"Expedição\"!  Por favor"},
                     {4403, "não está Ativo!  Por favor"},
                     {4499, "não existe ou ainda não foi cadastrado!"}};
        for (const auto& c : casos) {
            SCOPED_TRACE(c.id);
            poe(t, "ID_LAYOUT_ARQUIVO_EXP_REC", c.id);
            // Each case expects a different text, so the test tells apart the wrong kind, the
            // inactive layout and the unknown number.
            dialogs.expect(QString::fromUtf8(c.erro));
            EXPECT_THROW(aba.DBEdit_LayoutExpedicaoExit(), plat::SilentAbort);
            // The id itself is cleared on refusal, so the next round starts from an empty field.
            EXPECT_TRUE(campo(t, "ID_LAYOUT_ARQUIVO_EXP_REC").isNull());
            EXPECT_TRUE(campo(t, "DESCRICAO_LAYOUT").asString().isEmpty());
        }
        poe(t, "ID_LAYOUT_ARQUIVO_EXP_REC", 4401);
        aba.DBEdit_LayoutExpedicaoExit();
        EXPECT_EQ(campo(t, "DESCRICAO_LAYOUT").asString().toStdString(), "EXPEDICAO");
        EXPECT_FALSE(dialogs.pending());
        // The e-mail switch enables the expedition layout.
        EXPECT_FALSE(aba.DBEdit_LayoutExpedicao->isEnabled());
        // Before this click the layout field was disabled, although a valid layout had already
        // been put into the record from code.
        testsupport::userClick(t.cbEnviarArquivoExpedicao);
        EXPECT_TRUE(aba.DBEdit_LayoutExpedicao->isEnabled());
        EXPECT_TRUE(aba.btn_LayoutExpedicao->isEnabled());
    });
}

TEST_F(ClientePreferenciasTest, TheTabOpensOnTheSpeciesAndThePricePageFollowsTheClientType) {
    ScriptedModalDriver driver;
    abre(driver, [&](TF_Entidade2_Cliente& t) {
        // Moves away from the preferences and leaves the inner pages on tsCNAE, so that coming
        // back has something to reset. Without this the species page might be showing merely
        // because it was there before.
        t.PageControl1->setActivePage(t.tsContabilidade);
        t.pgPreferencias->setActivePage(t.tsCNAE);
        t.PageControl1->setActivePage(t.tsPreferencias);
        EXPECT_EQ(t.pgPreferencias->activePage(), t.tsEspecieCobranca);
        // Checks where the grid sits: a grid created on the wrong page would still be found by its
        // name.
        EXPECT_TRUE(t.tsEspecieCobranca->isAncestorOf(t.satelite(QStringLiteral("DBGrid7"))));
        plat::DBGrid* precos = t.satelite(QStringLiteral("cxGridTabelaPrecoDBTableView1"));
        ASSERT_TRUE(t.tsTabelaPreco->isAncestorOf(precos));
        for (const bool padrao : {true, false}) {
            SCOPED_TRACE(padrao);
            // Leaves the price page in each round, so that activating it again is a real page
            // change and the new flag is taken into account.
            t.pgPreferencias->setActivePage(t.tsCNAE);
            t.V_UtilizaTabelaPrecoPadrao = padrao;
            t.pgPreferencias->setActivePage(t.tsTabelaPreco);
            // With the standard table the price list comes from the client type and cannot be
            // edited; without it the grid accepts changes.
            EXPECT_EQ(precos->readOnly(), padrao);
        }
    });
}

TEST_F(ClientePreferenciasTest, TheReasonTheFixedDueDaysAndTheReceivingHours) {
    // Both fields start at 1, so the zeros expected after the click must come from the click.
    sql("update talda_fin.cliente set calcula_icmsst_antecipado = 1, motivo_icmsst_antecipado = 1");
    ScriptedModalDriver driver;
    abre(driver, [&](TF_Entidade2_Cliente& t) {
        registry::TAbaClientePreferencias& aba = *t.abaPreferencias;
        // No hours stored anywhere: one empty item, and any text may be typed.
        EXPECT_EQ(aba.cxDBCB_HorarioRecebimento->items(), QStringList{QString()});
        EXPECT_TRUE(aba.cxDBCB_HorarioRecebimento->isEditable());
        // Unticking the ICMS-ST switch resets the reason and disables it.
        t.PageControl1->setActivePage(t.tsPreferencias);
        EXPECT_TRUE(aba.RdG_MotivoAntecipacaoICMSST->isEnabled());
        // Despite the box's name, one click takes CALCULA_ICMSST_ANTECIPADO from 1 to 0.
        testsupport::userClick(aba.cbNaoCalculaICMSST);
        EXPECT_EQ(campo(t, "CALCULA_ICMSST_ANTECIPADO").asInteger(), 0);
        EXPECT_EQ(campo(t, "MOTIVO_ICMSST_ANTECIPADO").asInteger(), 0);
        EXPECT_FALSE(aba.RdG_MotivoAntecipacaoICMSST->isEnabled());
        // Fixed due days: no choice disables both; the week enables only the days.
        EXPECT_FALSE(aba.grbDiasFixos->isEnabled());
        testsupport::userClick(t.cbUtilizaDiasFixos);
        EXPECT_TRUE(aba.grbDiasFixos->isEnabled());
        // The group is enabled as a whole, but its two inputs stay disabled until the kind of days
        // is chosen.
        EXPECT_FALSE(aba.edtDiasPermitidos->isEnabled());
        EXPECT_FALSE(aba.rdgDiasSemana->isEnabled());
        poe(t, "TIPO_DIAS_PERMITIDOS", QStringLiteral("S"));
        // Setting the field from code does not run the click handler, which is what switches the
        // two inputs, so it is called here and again after the change to 'M'.
        aba.rdgTipoMesClick();
        EXPECT_FALSE(aba.edtDiasPermitidos->isEnabled());
        EXPECT_TRUE(aba.rdgDiasSemana->isEnabled());
        // The boxes count from 0 and the stored days from 1: boxes 1 and 5 are saved as "2,6".
        testsupport::userClick(aba.diasSemana[1]);
        testsupport::userClick(aba.diasSemana[5]);
        EXPECT_EQ(campo(t, "DIAS_SEMANA_PERMITIDOS").asString().toStdString(), "2,6");
        poe(t, "TIPO_DIAS_PERMITIDOS", QStringLiteral("M"));
        aba.rdgTipoMesClick();
        EXPECT_TRUE(aba.edtDiasPermitidos->isEnabled());
        EXPECT_FALSE(aba.rdgDiasSemana->isEnabled());
        // The analysis form's search.
        driver.on(QStringLiteral("F_PesquisaGlobal5"), [&](plat::Form& p) {
            auto& pg = static_cast<forms::TF_PesquisaGlobal5&>(p);
            // Picks the last row offered, which the expectations below identify as form 2.
            pg.Query->last();
            pg.B_OK->click();
        });
        // Enabled by hand so that the click reaches the button; when the screen itself enables it
        // is not tested here.
        t.btnFormaAnaliseCredito->setEnabled(true);
        testsupport::userClick(t.btnFormaAnaliseCredito);
        EXPECT_EQ(campo(t, "FORMA_ANALISE_CREDITO").asInteger(), 2);
        EXPECT_EQ(campo(t, "DESC_FORMA_ANALISE_CREDITO").asString().toStdString(),
                  "ANÁLISE DE TERCEIROS");
    });
    // The days edit takes digits and commas only.
    using registry::TAbaClientePreferencias;
    // A permitted key comes back unchanged and a refused one as the null character. Character 8 is
    // the backspace and has to pass, or typed digits could not be deleted.
    EXPECT_EQ(TAbaClientePreferencias::FiltraTeclaDias(QLatin1Char('7')), QLatin1Char('7'));
    EXPECT_EQ(TAbaClientePreferencias::FiltraTeclaDias(QLatin1Char(',')), QLatin1Char(','));
    EXPECT_EQ(TAbaClientePreferencias::FiltraTeclaDias(QChar(8)), QChar(8));
    EXPECT_EQ(TAbaClientePreferencias::FiltraTeclaDias(QLatin1Char('a')), QChar());
    // The comma is the separator, so the semicolon is refused like a letter.
    EXPECT_EQ(TAbaClientePreferencias::FiltraTeclaDias(QLatin1Char(';')), QChar());
}

// ---------------------------------------------------------------- demo

TEST(ClienteAbasDemoTest, TheTabsDemoLoadsOverTheCollectionsDemo) {
    // Uses its own database made from the demo template and none of the fixtures above. It is
    // declared before the connection, so the connection is closed first when the test ends.
    testsupport::TestDatabase db(testsupport::TestDatabase::Template::Demo);
    testsupport::Conn c = db.connect();
    testsupport::exec(c.get(), testsupport::sourceFile("db/demo/440_demo_cliente_abas.sql"));
    // The join condition compares the client type with a constant, so the result is the two items
    // of the service type multiplied by one existing client type. Without client type 4401 the
    // count would be 0, which lets one query check both.
    EXPECT_EQ(testsupport::exec(c.get(),
                                "select count(*) from talda_ven.tipo_atendimento_item i join "
                                "talda_fin.tipo_cliente t on t.sequencial_tipo_cliente = 4401 "
                                "where i.id_tipo_atendimento = 4401"),
              "2");
    EXPECT_EQ(testsupport::exec(c.get(), "select count(*) from talda_fis.parametros"), "1");
}

}  // namespace

}  // namespace clienteabastest
