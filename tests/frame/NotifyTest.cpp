#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include "core/DateTime.h"
#include "db/Database.h"
#include "frame/U_Notify.h"
#include "frame/forms/U_PesquisaGlobal2.h"
#include "support/FrameFixture.h"
#include "support/Scripted.h"

using frame::TAnexo;
using frame::TEntidade;
using frame::TF_Notify;
using frame::TNotificacoes;
using testsupport::ScriptedDialogs;
using testsupport::ScriptedModalDriver;

namespace {

class NotifyTest : public testsupport::FrameTest {
  protected:
    void SetUp() override {
        FrameTest::SetUp();
        sql("insert into talda_fis.empresa (codigo_empresa, razao_social) values (1, 'Agro')");
        sql("insert into talda_ven.entidade (id_entidade, codigo_entidade, nome) values "
            "(7, 700, 'Fazenda Sete'), (8, 800, 'Sítio Oito'), (9, 900, 'Usuário')");
        sql("insert into talda_ven.entidade_email values "
            "(101, 7, 'FI', 'financeiro@sete.com.br'), (102, 7, 'FI', 'cobranca@sete.com.br'), "
            "(103, 8, 'FI', 'contas@oito.com.br'), (104, 8, 'PE', 'pessoal@oito.com.br'), "
            "(105, 9, 'PE', 'eu@talda.com.br')");
        sql("insert into talda_rh.funcionario (codigo_empresa, codigo_funcionario, id_entidade, "
            "nome, username) values (1, 1, 9, 'Eu', session_user)");
        sql("update talda.processo_notificacao set remetente_default = 'cobranca@talda.com.br' "
            "where id_processo_notificacao = 1");
        write("a.txt", "conteúdo a");
        write("b.pdf", "%PDF-b");
    }

    void write(const QString& name, const QByteArray& bytes) {
        QFile f(dir.filePath(name));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(bytes);
    }
    TAnexo anexo(const QString& name) {
        return {name, dir.filePath(name), TF_Notify::getTamanhoArquivoFormatado(dir.filePath(name)),
                0};
    }
    static std::shared_ptr<TEntidade> parte(qint64 id,
                                            std::vector<std::pair<QString, QString>> tags) {
        auto e = std::make_shared<TEntidade>();
        e->idEntidade = id;
        for (const auto& [variavel, valor] : tags)
            e->adicionarTag(variavel, valor);
        return e;
    }
    // A composer for the two parties: one attachment for party 7, one for all.
    TF_Notify* composer() {
        auto* n = plat::Form::create<TF_Notify>();
        EXPECT_TRUE(n->adicionarAnexo(anexo("a.txt"), 7));
        EXPECT_TRUE(n->adicionarAnexo(anexo("b.pdf"), 0));
        n->gerenciarNotificacoes("TALDA_VEN.ENTIDADE",
                                 {parte(7, {{"<NOME>", "Fazenda Sete"}, {"<LISTA_ANEXO>", ""}}),
                                  parte(8, {{"<NOME>", "Sítio Oito"}})},
                                 true, 1, 1);
        return n;
    }
    static QStringList recipients(TF_Notify& n) {
        QStringList out;
        plat::Query& q = n.qryDestinatario;
        for (q.first(); !q.eof(); q.next()) {
            out << QStringList{q.fieldByName("SELECIONADO").asString(),
                               q.fieldByName("CODIGO_CLIENTE").asString(),
                               q.fieldByName("RAZAO_SOCIAL").asString(),
                               q.fieldByName("EMAIL").asString()}
                       .join('|');
        }
        return out;
    }
    static QString marks(TF_Notify& n) {
        QString out;
        for (const QString& row : recipients(n))
            out += row.section('|', 0, 0);
        return out;
    }
    std::string queued() {
        return sql(
            "select count(*) || '/' || (select count(*) from talda.notificacao_anexo) from "
            "talda.notificacao");
    }

    QTemporaryDir dir;
};

TNotificacoes valida() {
    TNotificacoes n;
    n.chave = "8";
    n.nome = "Sítio Oito";
    n.mensagem = "Olá";
    n.remetente = "cobranca@talda.com.br";
    n.assunto = "Aviso";
    n.destinatario = "contas@oito.com.br";
    n.tabela = "TALDA_VEN.ENTIDADE";
    n.idProcesso = 1;
    n.codigoEmpresa = 1;
    n.Entidade->idEntidade = 8;
    return n;
}

}  // namespace

TEST_F(NotifyTest, SendingQueuesEachTickedPartyWithItsTagsAndAttachmentsInOneCommit) {
    auto* n = composer();
    EXPECT_EQ(n->cmbRemetente->items(), (QStringList{"cobranca@talda.com.br", "eu@talda.com.br"}));
    EXPECT_EQ(n->cmbRemetente->text(), "cobranca@talda.com.br");
    EXPECT_EQ(recipients(*n),
              (QStringList{"1|700|Fazenda Sete|financeiro@sete.com.br;cobranca@sete.com.br",
                           "1|800|Sítio Oito|contas@oito.com.br"}));

    ScriptedDialogs dialogs;
    dialogs.expect("Deseja Enviar as Notificações?", plat::mrYes)
        .expect("Notificações Geradas com Sucesso!");
    ScriptedModalDriver driver;
    driver.on("F_Notify", [&](plat::Form&) {
        EXPECT_EQ(n->lvAnexos->topLevelItemCount(), 2);
        n->edtAssunto->setText("Aviso a <nome>");
        n->meMensagens->setText("Prezado <Nome>: segue(m) <lista_anexo>. Att, <NOME>");
        n->btnEnviar->click();
        EXPECT_FALSE(n->isVisible());
    });
    // The caller's own pending work is committed with the queue, as before.
    plat::Database& db = plat::Database::byName("Data_Base");
    db.startTransaction();
    sql("insert into talda.auto_texto (id_auto_texto, assunto) values (1, 'do chamador')");
    n->showModal();
    n->release();
    EXPECT_FALSE(db.inTransaction());

    testsupport::Conn other = testDb->connect();
    auto seen = [&](const std::string& q) { return testsupport::exec(other.get(), q); };
    EXPECT_EQ(seen("select string_agg(chave || '|' || assunto || '|' || mensagem || '|' || "
                   "destinatario, E'\\n' order by chave) from talda.notificacao"),
              "7|Aviso a Fazenda Sete|Prezado Fazenda Sete: segue(m) a.txt; b.pdf. Att, Fazenda "
              "Sete|financeiro@sete.com.br;cobranca@sete.com.br\n"
              "8|Aviso a Sítio Oito|Prezado Sítio Oito: segue(m) <lista_anexo>. Att, Sítio "
              "Oito|contas@oito.com.br");
    EXPECT_EQ(
        seen("select string_agg(n.chave || ':' || a.nome_arquivo || ':' || "
             "convert_from(a.anexo, 'UTF8'), ' ' order by n.chave, a.id_notificacao_anexo) "
             "from talda.notificacao_anexo a join talda.notificacao n using (id_notificacao)"),
        "7:a.txt:conteúdo a 7:b.pdf:%PDF-b 8:b.pdf:%PDF-b");
    EXPECT_EQ(seen("select string_agg(distinct remetente || tipo || enviado || tabela || "
                   "codigo_empresa || id_processo_notificacao || (usuario_criacao = session_user) "
                   "|| (data_criacao > now() - interval '1 hour'), ',') from talda.notificacao"),
              "cobranca@talda.com.brE0TALDA_VEN.ENTIDADE11truetrue");
    // Written by one and the same (sub)transaction.
    EXPECT_EQ(seen("select count(distinct x) from (select xmin::text x from talda.notificacao "
                   "union all select xmin::text from talda.notificacao_anexo) t"),
              "1");
    EXPECT_EQ(seen("select assunto from talda.auto_texto where id_auto_texto = 1"), "do chamador");
}

TEST_F(NotifyTest, AFailingSecondAttachmentLeavesNothingQueuedAndNoSuccessMessage) {
    sql("create function talda.recusa_anexo() returns trigger language plpgsql as $$ begin "
        "if new.nome_arquivo = 'b.pdf' then raise exception 'disco cheio'; end if; return new; "
        "end $$");
    sql("create trigger recusa before insert on talda.notificacao_anexo for each row execute "
        "function talda.recusa_anexo()");
    auto* n = composer();
    ScriptedDialogs dialogs;
    dialogs.expect("Deseja Enviar as Notificações?", plat::mrYes)
        .expect("Erro ao gerar Anexo Notificação. Erro: disco cheio");
    ScriptedModalDriver driver;
    driver.on("F_Notify", [&](plat::Form& f) {
        n->edtAssunto->setText("Aviso");
        n->meMensagens->setText("Corpo");
        n->btnEnviar->click();
        EXPECT_TRUE(f.isVisible());  // the user's text stays for another try
        f.closeForm();
    });
    n->showModal();
    n->release();
    EXPECT_EQ(dialogs.log.back().type, plat::MsgType::Error);
    EXPECT_EQ(queued(), "0/0");
}

TEST_F(NotifyTest, AnyFailureWhileQueueingLeavesNothingBehind) {
    sql("create function talda.recusa_oito() returns trigger language plpgsql as $$ begin "
        "if new.chave = '8' then raise exception 'chave recusada'; end if; return new; end $$");
    sql("create trigger recusa before insert on talda.notificacao for each row execute "
        "function talda.recusa_oito()");
    const struct {
        const char* what;
        bool semArquivo;
        QString mensagem;
    } cases[] = {
        {"the second notification", false, "Erro ao gerar Notificação. Erro: chave recusada"},
        {"an attachment whose file is gone", true, "Erro ao gerar Anexo Notificação. Erro: "},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        TNotificacoes sete = valida();
        sete.chave = "7";
        sete.Entidade->idEntidade = 7;
        TNotificacoes oito = valida();
        auto arquivo = std::make_shared<TAnexo>(anexo("a.txt"));
        if (c.semArquivo) {
            arquivo->caminhoArquivo = dir.filePath("sumiu.txt");
            oito.chave = "9";
        }
        sete.ListaAnexos = {arquivo};
        ScriptedDialogs dialogs;
        dialogs.expect(c.mensagem);
        EXPECT_FALSE(TF_Notify::notificar({sete, oito}));
        EXPECT_EQ(queued(), "0/0");
    }
}

TEST_F(NotifyTest, ValidationStopsAtTheFirstProblemWithThePartysKeyAndName) {
    const struct {
        std::function<void(TNotificacoes&)> change;
        const char* warning;
    } cases[] = {
        {[](TNotificacoes& n) { n.mensagem = "  \n "; },
         "É Necessário Informar uma Mensagem para a Entidade: 8 - Sítio Oito!"},
        {[](TNotificacoes& n) { n.remetente.clear(); },
         "É Necessário Informar o Remetente para a Entidade: 8 - Sítio Oito!"},
        {[](TNotificacoes& n) { n.assunto.clear(); },
         "É Necessário Informar o Assunto para a Entidade: 8 - Sítio Oito!"},
        {[](TNotificacoes& n) { n.destinatario.clear(); },
         "É Necessário informar o Email para a Entidade: 8 - Sítio Oito!"},
        {[](TNotificacoes& n) { n.destinatario = "contas@oito.com.br;"; },
         "Email Inválido para a Entidade: 8 - Sítio Oito!"},
        {[](TNotificacoes& n) { n.destinatario = "contas@oito.com.br;;pessoal@oito.com.br"; },
         "Email Inválido para a Entidade: 8 - Sítio Oito!"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.warning);
        TNotificacoes n = valida();
        c.change(n);
        ScriptedDialogs dialogs;
        dialogs.expect(QString::fromUtf8(c.warning));
        EXPECT_FALSE(TF_Notify::validarListaDeEmail({valida(), n}));
        EXPECT_EQ(dialogs.log.back().text, QString::fromUtf8(c.warning));
    }
    EXPECT_TRUE(TF_Notify::validarListaDeEmail({valida(), [] {
                                                    TNotificacoes n = valida();
                                                    n.destinatario =
                                                        "contas@oito.com.br;pessoal@oito.com.br";
                                                    return n;
                                                }()}));
}

TEST_F(NotifyTest, AddressesTagsAndSizes) {
    const struct {
        const char* email;
        bool valid;
    } emails[] = {
        {"abc@de.com", true},      {"a@b.com", false},     {"abcdefgh", false},
        {"abc@de@f.com", false},   {"abc@decom", false},   {".abc@de.com", false},
        {"abc@de.com.", false},    {"abc.@de.com", false}, {"abc@.de.com", false},
        {"joão@de.com.br", false}, {"a+b@de.com", false},
    };
    for (const auto& e : emails)
        EXPECT_EQ(TF_Notify::validarEmail(QString::fromUtf8(e.email)), e.valid) << e.email;

    std::vector<frame::TTag> tags{
        {"<TITULO_DATA_VENCIMENTO>", plat::makeDateTime(QDate(2024, 3, 5))},
        {"<VALOR>", "1.234,56"}};
    EXPECT_EQ(TF_Notify::SubstituiVariavelMensagem(
                  tags, "Vence em <titulo_data_vencimento> (<Titulo_Data_Vencimento>): <valor>"),
              "Vence em 05/03/2024 (05/03/2024): 1.234,56");

    const struct {
        qint64 bytes;
        const char* text;
    } sizes[] = {{0, " bytes"},         {1024, "1024 bytes"}, {1536, "1,5 Kb"},
                 {1048576, "1024 Kb"},  {1572864, "1,5 Mb"},  {1073741824, "1024 Mb"},
                 {3221225472LL, "3 Gb"}};
    for (const auto& s : sizes)
        EXPECT_EQ(TF_Notify::formatarTamanhoArquivo(s.bytes), QString::fromUtf8(s.text));
    EXPECT_EQ(TF_Notify::TamanhoArquivoBytes(dir.filePath("a.txt")), 11);
    EXPECT_EQ(TF_Notify::TamanhoArquivoBytes(dir.filePath("nao-existe")), -1);
    EXPECT_EQ(TF_Notify::getTamanhoArquivoFormatado(dir.filePath("a.txt")), "11 bytes");
}

TEST_F(NotifyTest, RecipientsAttachmentsAndNewAddresses) {
    auto* n = composer();
    ScriptedDialogs dialogs;
    // One name, one attachment, whatever the letters.
    dialogs.expect("ATENÇÃO: O Arquivo\" A.TXT\" já foi anexado. Por favor verifique.");
    EXPECT_FALSE(n->adicionarAnexo(TAnexo{"A.TXT", dir.filePath("a.txt"), "", 0}, 0));
    // Attached by the user: for every party, listed with its size.
    write("c.csv", QByteArray(1536, 'x'));
    dialogs.expectOpenFile(dir.filePath("c.csv"));
    n->btnAnexarArquivo->click();
    ASSERT_EQ(n->listaAnexos.size(), 3u);
    EXPECT_EQ(n->listaAnexos[2]->idEntidade, 0);
    EXPECT_EQ(n->listaAnexos[2]->caminhoArquivo, dir.filePath("c.csv"));
    ASSERT_EQ(n->lvAnexos->topLevelItemCount(), 1);
    EXPECT_EQ(n->lvAnexos->topLevelItem(0)->text(1), "1,5 Kb");
    n->lvAnexos->setCurrentItem(n->lvAnexos->topLevelItem(0));
    n->btnRemoverAnexo->click();
    EXPECT_EQ(n->lvAnexos->topLevelItemCount(), 0);
    n->removerAnexo("b.pdf");
    ASSERT_EQ(n->listaAnexos.size(), 1u);
    EXPECT_EQ(n->listaAnexos[0]->idEntidade, 7);

    n->b_DesmarcarTodos->click();
    EXPECT_FALSE(n->existeDestinatarioSelecionado());
    dialogs.expect("Deseja Enviar as Notificações?", plat::mrYes)
        .expect("ATENÇÃO! Não existe(m) destinatário(s) selecionado(s). Por favor verifique.");
    n->btnEnviarClick();
    n->qryDestinatario.last();
    n->qryDestinatario.edit();
    n->qryDestinatario.fieldByName("SELECIONADO").setAsInteger(1);
    n->qryDestinatario.post();
    n->b_InverterSelecao->click();
    EXPECT_EQ(marks(*n), "10");
    n->b_SelecionarTodos->click();
    EXPECT_EQ(marks(*n), "11");

    // Sending without a subject warns for the first ticked party and queues nothing.
    ScriptedModalDriver driver;
    driver.on("F_Notify", [&](plat::Form&) {
        n->meMensagens->setText("Corpo");
        n->btnEnviar->click();
    });
    dialogs.expect("Deseja Enviar as Notificações?", plat::mrYes)
        .expect("É Necessário Informar o Assunto para a Entidade: 7 - Fazenda Sete!");
    n->showModal();
    EXPECT_EQ(queued(), "0/0");

    // New addresses are kept for the party, in lower case, once.
    TNotificacoes oito = valida();
    oito.destinatario =
        " contas@oito.com.br; Novo@Oito.com.br\r\n;CONTAS@OITO.COM.BR;novo@oito.com.br ";
    n->gravarEmailsEntidade({oito});
    EXPECT_EQ(sql("select string_agg(tipo_mail || ':' || email, ' ' order by tipo_mail, email) "
                  "from talda_ven.entidade_email where id_entidade = 8"),
              "FI:contas@oito.com.br FI:novo@oito.com.br PE:pessoal@oito.com.br");
    n->release();
}

TEST_F(NotifyTest, TheLookUpsAddTheChosenAddressAndThePreparedText) {
    sql("insert into talda.auto_texto (id_auto_texto, id_processo_notificacao, assunto, mensagem) "
        "values (1, 1, 'Cobrança', 'Prezado <NOME>'), (2, 2, 'Pedido', 'x')");
    auto* n = composer();
    ScriptedModalDriver driver;
    QStringList listed;
    driver.on("F_PesquisaGlobal2", [&](plat::Form& f) {
        auto& d = static_cast<forms::TF_PesquisaGlobal2&>(f);
        listed.clear();
        for (d.Query->first(); !d.Query->eof(); d.Query->next()) {
            QStringList row;
            for (int i = 0; i < d.Query->fieldCount(); ++i)
                row << d.Query->field(i).fieldName() + '=' + d.Query->field(i).asString();
            listed << row.join(' ');
        }
        d.Query->first();
        d.B_OK->click();
    });
    n->qryDestinatario.last();  // party 8: its financial address is there already
    n->btnEmailDestinatario->click();
    EXPECT_EQ(listed, QStringList{"Email=pessoal@oito.com.br Tipo de Email=Pessoal"});
    EXPECT_EQ(n->qryDestinatario.fieldByName("EMAIL").asString(),
              "contas@oito.com.br;pessoal@oito.com.br");

    n->meMensagens->setText("Bom dia.");
    n->btnLocalizarAssunto->click();
    EXPECT_EQ(listed, QStringList{"Código=1 Assunto=Cobrança Mensagem=Prezado <NOME>"});
    EXPECT_EQ(n->edtAssunto->text(), "Cobrança");
    EXPECT_EQ(n->meMensagens->text(), "Bom dia.\nPrezado <NOME>");

    n->idProcesso = 5;  // a process without a kind of its own offers every address
    n->btnEmailDestinatario->click();
    EXPECT_EQ(listed.size(), 2);
    n->release();
}
