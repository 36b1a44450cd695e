<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="zh_CN">
<context>
    <name>AiEntryContext</name>
    <message>
        <source>Formula</source>
        <translation>公式</translation>
    </message>
    <message>
        <source>AI Formula</source>
        <translation>AI 公式</translation>
    </message>
    <message>
        <source>Describe the calculation you need and get a formula for the cell</source>
        <translation>描述所需的计算，为单元格生成公式</translation>
    </message>
    <message>
        <source>Explain Formula</source>
        <translation>公式解读</translation>
    </message>
    <message>
        <source>Explain what the formula in the selected cell does</source>
        <translation>解释所选单元格中公式的作用</translation>
    </message>
    <message>
        <source>Analysis</source>
        <translation>分析</translation>
    </message>
    <message>
        <source>Data Analysis</source>
        <translation>数据分析</translation>
    </message>
    <message>
        <source>Ask questions about the table and get charts and insights</source>
        <translation>就表格数据提问，获得图表和分析结论</translation>
    </message>
    <message>
        <source>Process Data</source>
        <translation>数据处理</translation>
    </message>
    <message>
        <source>Summarize or translate the selected cells</source>
        <translation>总结或翻译所选单元格</translation>
    </message>
    <message>
        <source>Summarize Data</source>
        <translation>数据总结</translation>
    </message>
    <message>
        <source>Summarize the selected cells in a few sentences</source>
        <translation>用几句话总结所选单元格的内容</translation>
    </message>
    <message>
        <source>Translate Cells</source>
        <translation>翻译单元格</translation>
    </message>
    <message>
        <source>Translate the text in the selected cells</source>
        <translation>翻译所选单元格中的文本</translation>
    </message>
    <message>
        <source>Assistant</source>
        <translation>助手</translation>
    </message>
    <message>
        <source>AI Assistant</source>
        <translation>AI 助手</translation>
    </message>
    <message>
        <source>Chat with the assistant about this workbook</source>
        <translation>就当前工作簿与助手对话</translation>
    </message>
    <message>
        <source>AI Settings</source>
        <translation>AI 设置</translation>
    </message>
    <message>
        <source>Shortcut key and other assistant settings</source>
        <translation>快捷键等助手设置</translation>
    </message>
    <message>
        <source>Reading</source>
        <translation>阅读</translation>
    </message>
    <message>
        <source>Chat with PDF</source>
        <translation>PDF 问答</translation>
    </message>
    <message>
        <source>Ask questions about the PDF and get answers with page references</source>
        <translation>就 PDF 内容提问，获得标注页码的回答</translation>
    </message>
    <message>
        <source>Summarize PDF</source>
        <translation>PDF 总结</translation>
    </message>
    <message>
        <source>Get an overview and the key points of the PDF</source>
        <translation>快速了解 PDF 的概要和要点</translation>
    </message>
    <message>
        <source>Translate</source>
        <translation>翻译</translation>
    </message>
    <message>
        <source>Translate the PDF or the selected text</source>
        <translation>翻译 PDF 或所选文本</translation>
    </message>
    <message>
        <source>Side-by-Side Translation</source>
        <translation>双语对照翻译</translation>
    </message>
    <message>
        <source>Read the translation next to the original pages</source>
        <translation>对照原文页面阅读译文</translation>
    </message>
    <message>
        <source>Translate Selection</source>
        <translation>翻译所选内容</translation>
    </message>
    <message>
        <source>Translate the selected text in place</source>
        <translation>在原处翻译所选文本</translation>
    </message>
    <message>
        <source>Translate Full Document</source>
        <translation>全文翻译</translation>
    </message>
    <message>
        <source>Translate the whole PDF into a new document</source>
        <translation>将整篇 PDF 翻译为新文档</translation>
    </message>
    <message>
        <source>Settings</source>
        <translation>设置</translation>
    </message>
    <message>
        <source>Writing</source>
        <translation>写作</translation>
    </message>
    <message>
        <source>AI Writing</source>
        <translation>AI 写作</translation>
    </message>
    <message>
        <source>Draft articles, reports and notices from a short description</source>
        <translation>根据简短描述起草文章、报告和通知</translation>
    </message>
    <message>
        <source>Rewrite</source>
        <translation>改写</translation>
    </message>
    <message>
        <source>Polish, expand or shorten the selected text</source>
        <translation>润色、扩写或缩写所选文本</translation>
    </message>
    <message>
        <source>Polish</source>
        <translation>润色</translation>
    </message>
    <message>
        <source>Make the selected text clearer and more fluent</source>
        <translation>让所选文本更清晰、更通顺</translation>
    </message>
    <message>
        <source>Expand</source>
        <translation>扩写</translation>
    </message>
    <message>
        <source>Add detail to the selected text</source>
        <translation>为所选文本补充更多细节</translation>
    </message>
    <message>
        <source>Shorten</source>
        <translation>缩写</translation>
    </message>
    <message>
        <source>Make the selected text more concise</source>
        <translation>让所选文本更加简洁</translation>
    </message>
    <message>
        <source>Continue Writing</source>
        <translation>续写</translation>
    </message>
    <message>
        <source>Continue the text from the cursor position</source>
        <translation>从光标处接着往下写</translation>
    </message>
    <message>
        <source>Summarize</source>
        <translation>总结</translation>
    </message>
    <message>
        <source>Summarize the key points of the document</source>
        <translation>总结文档要点</translation>
    </message>
    <message>
        <source>Translate the document and compare it with the original side by side</source>
        <translation>翻译文档，并与原文逐段对照</translation>
    </message>
    <message>
        <source>Document</source>
        <translation>文档</translation>
    </message>
    <message>
        <source>Chat with Document</source>
        <translation>文档问答</translation>
    </message>
    <message>
        <source>Ask questions about the document and get answers with sources</source>
        <translation>就文档内容提问，获得注明出处的回答</translation>
    </message>
    <message>
        <source>AI Layout</source>
        <translation>AI 排版</translation>
    </message>
    <message>
        <source>Lay out the document in a standard format</source>
        <translation>按规范格式排版文档</translation>
    </message>
    <message>
        <source>General Layout</source>
        <translation>通用排版</translation>
    </message>
    <message>
        <source>Apply consistent headings, paragraphs and spacing</source>
        <translation>统一标题、段落和间距</translation>
    </message>
    <message>
        <source>Official Document Layout</source>
        <translation>公文排版</translation>
    </message>
    <message>
        <source>Lay out the document as an official document</source>
        <translation>按公文格式排版文档</translation>
    </message>
    <message>
        <source>Thesis Layout</source>
        <translation>论文排版</translation>
    </message>
    <message>
        <source>Lay out the document to a university thesis template</source>
        <translation>按高校论文模板排版文档</translation>
    </message>
    <message>
        <source>More Layouts</source>
        <translation>更多排版</translation>
    </message>
    <message>
        <source>Choose from more layout templates</source>
        <translation>从更多排版模板中选择</translation>
    </message>
    <message>
        <source>Document to Slides</source>
        <translation>文档生成演示文稿</translation>
    </message>
    <message>
        <source>Generate a presentation from this document</source>
        <translation>根据本文档生成演示文稿</translation>
    </message>
    <message>
        <source>Options</source>
        <translation>选项</translation>
    </message>
    <message>
        <source>Deep Think</source>
        <translation>深度思考</translation>
    </message>
    <message>
        <source>Let the assistant reason step by step before it answers</source>
        <translation>让助手先逐步推理，再给出回答</translation>
    </message>
    <message>
        <source>Slides</source>
        <translation>幻灯片</translation>
    </message>
    <message>
        <source>AI Slides</source>
        <translation>AI 生成演示文稿</translation>
    </message>
    <message>
        <source>Generate a presentation from a topic, a document or pasted text</source>
        <translation>根据主题、文档或粘贴的文本生成演示文稿</translation>
    </message>
    <message>
        <source>From a Topic</source>
        <translation>根据主题生成</translation>
    </message>
    <message>
        <source>Generate a complete presentation from a topic</source>
        <translation>根据一个主题生成完整的演示文稿</translation>
    </message>
    <message>
        <source>From a Document</source>
        <translation>根据文档生成</translation>
    </message>
    <message>
        <source>Turn a document into slides</source>
        <translation>将文档转换为幻灯片</translation>
    </message>
    <message>
        <source>From Pasted Text</source>
        <translation>根据粘贴的文本生成</translation>
    </message>
    <message>
        <source>Turn pasted text into slides</source>
        <translation>将粘贴的文本转换为幻灯片</translation>
    </message>
    <message>
        <source>New Slide</source>
        <translation>生成单页</translation>
    </message>
    <message>
        <source>Generate one slide from a short description</source>
        <translation>根据简短描述生成一页幻灯片</translation>
    </message>
    <message>
        <source>Speaker Notes</source>
        <translation>演讲备注</translation>
    </message>
    <message>
        <source>Write speaker notes for the current slide</source>
        <translation>为当前幻灯片撰写演讲备注</translation>
    </message>
    <message>
        <source>Beautify</source>
        <translation>美化</translation>
    </message>
    <message>
        <source>One-Click Beautify</source>
        <translation>一键美化</translation>
    </message>
    <message>
        <source>Apply a matching design to every slide</source>
        <translation>为每页幻灯片套用协调的设计</translation>
    </message>
    <message>
        <source>Check Presentation</source>
        <translation>检查演示文稿</translation>
    </message>
    <message>
        <source>Find layout, spelling and consistency issues in the slides</source>
        <translation>查找幻灯片中的版式、拼写和一致性问题</translation>
    </message>
    <message>
        <source>Review the findings in the assistant pane and fix them one by one.</source>
        <translation>在助手窗格中查看检查结果，并逐条修正。</translation>
    </message>
    <message>
        <source>Auto Beautify</source>
        <translation>自动美化</translation>
    </message>
    <message>
        <source>Suggest a design for every new slide</source>
        <translation>为每页新幻灯片推荐设计</translation>
    </message>
    <message>
        <source>Write the text of a slide from a short description</source>
        <translation>根据简短描述撰写幻灯片文字</translation>
    </message>
    <message>
        <source>Chat with the assistant about this presentation</source>
        <translation>就当前演示文稿与助手对话</translation>
    </message>
    <message>
        <source>Summarize the key points of the presentation</source>
        <translation>总结演示文稿要点</translation>
    </message>
    <message>
        <source>Translate the presentation into another language</source>
        <translation>将演示文稿翻译为其他语言</translation>
    </message>
    <message>
        <source>Type what you want to calculate in your own words, for example total sales per month.</source>
        <translation>用自己的话描述要计算的内容，例如每月的销售总额。</translation>
    </message>
    <message>
        <source>AI in Cells</source>
        <translation>单元格 AI</translation>
    </message>
    <message>
        <source>Offer suggestions from the assistant while you type in a cell</source>
        <translation>在单元格中输入时由助手提供建议</translation>
    </message>
    <message>
        <source>Smart Chart</source>
        <translation>智能图表</translation>
    </message>
    <message>
        <source>Insert the chart that fits the selected data best</source>
        <translation>插入最适合所选数据的图表</translation>
    </message>
    <message>
        <source>Analysis Report</source>
        <translation>分析报告</translation>
    </message>
    <message>
        <source>Write a report on the trends in the table</source>
        <translation>撰写表格数据趋势的分析报告</translation>
    </message>
    <message>
        <source>Every answer names the pages it comes from, so you can check it in the document.</source>
        <translation>每条回答都注明出处页码，方便在文档中核对。</translation>
    </message>
    <message>
        <source>Explain Selection</source>
        <translation>解释所选内容</translation>
    </message>
    <message>
        <source>Explain the selected term or passage in plain words</source>
        <translation>用通俗的语言解释所选术语或段落</translation>
    </message>
    <message>
        <source>Open in Translation App</source>
        <translation>在翻译应用中打开</translation>
    </message>
    <message>
        <source>Continue with the PDF in the translation app</source>
        <translation>在翻译应用中继续处理该 PDF</translation>
    </message>
    <message>
        <source>Tools</source>
        <translation>工具</translation>
    </message>
    <message>
        <source>Extract Tables</source>
        <translation>提取表格</translation>
    </message>
    <message>
        <source>Turn the tables of the PDF into an editable workbook</source>
        <translation>将 PDF 中的表格转换为可编辑的工作簿</translation>
    </message>
    <message>
        <source>AI Selection Toolbar</source>
        <translation>AI 划词工具栏</translation>
    </message>
    <message>
        <source>Show AI actions next to the text you select</source>
        <translation>在所选文本旁显示 AI 操作</translation>
    </message>
    <message>
        <source>Describe what you need, for example a weekly report for your team, and get a first draft.</source>
        <translation>描述你的需求，例如一份团队周报，即可获得初稿。</translation>
    </message>
    <message>
        <source>Translate the selected text or the whole document</source>
        <translation>翻译所选文本或整篇文档</translation>
    </message>
    <message>
        <source>Translate to a New Document</source>
        <translation>翻译为新文档</translation>
    </message>
    <message>
        <source>Open a translated copy of the document in the translation app</source>
        <translation>在翻译应用中打开文档的译文副本</translation>
    </message>
    <message>
        <source>Answers take a little longer, and the assistant shows how it reached them.</source>
        <translation>回答会稍慢一些，助手会展示得出结论的过程。</translation>
    </message>
    <message>
        <source>Membership</source>
        <translation>会员</translation>
    </message>
    <message>
        <source>AI Privileges</source>
        <translation>AI 权益</translation>
    </message>
    <message>
        <source>See the AI functions and usage your membership includes</source>
        <translation>查看会员包含的 AI 功能和用量</translation>
    </message>
</context>
<context>
    <name>KAIServiceCefViewFailedPage</name>
    <message>
        <source>Page loading failed</source>
        <translation>页面加载失败</translation>
    </message>
    <message>
        <source>No network</source>
        <translation>无网络</translation>
    </message>
    <message>
        <source>Network exception, page loading failed.</source>
        <translation>网络异常，页面加载失败。</translation>
    </message>
    <message>
        <source>retry</source>
        <translation>重试</translation>
    </message>
</context>
<context>
    <name>KAIShortcutEdit</name>
    <message>
        <source>Invoke %1 shortcut keys</source>
        <translation>唤起 %1 的快捷键</translation>
    </message>
    <message>
        <source>Invoke QOR AI shortcut keys</source>
        <translation>唤起 QOR AI 的快捷键</translation>
    </message>
    <message>
        <source>Clear shortcut keys</source>
        <translation>清除快捷键</translation>
    </message>
</context>
<context>
    <name>KAIShortcutSequenceEdit</name>
    <message>
        <source>Set shortcut keys</source>
        <translation>设置快捷键</translation>
    </message>
    <message>
        <source>Press the keyboard shortcut key combination you want to set</source>
        <translation>请按下要设置的快捷键组合</translation>
    </message>
</context>
<context>
    <name>KDekTalvoCommand</name>
    <message>
        <source>The AI plug-in could not be downloaded.</source>
        <translation>AI 插件下载失败。</translation>
    </message>
</context>
<context>
    <name>KRbTalvoCommand</name>
    <message>
        <source>deep think</source>
        <translation>深度思考</translation>
    </message>
    <message>
        <source>DeepSeek R1</source>
        <translation>DeepSeek R1</translation>
    </message>
</context>
<context>
    <name>KTalvoSetting</name>
    <message>
        <source>%1 logo</source>
        <translation>%1 标志</translation>
    </message>
    <message>
        <source>Links</source>
        <translation>链接</translation>
    </message>
    <message>
        <source>%1 Setting</source>
        <translation>%1 设置</translation>
    </message>
    <message>
        <source>QOR AI</source>
        <translation>QOR AI</translation>
    </message>
    <message>
        <source>QOR AI is an intelligent office assistant under Varlo Vodeve based on the large language model</source>
        <translation>QOR AI 是 Varlo Vodeve 旗下基于大语言模型的智能办公助手</translation>
    </message>
    <message>
        <source>Settings</source>
        <translation>设置</translation>
    </message>
    <message>
        <source>More</source>
        <translation>更多</translation>
    </message>
    <message>
        <source>Restore default shortcut keys</source>
        <translation>恢复默认快捷键</translation>
    </message>
    <message>
        <source>Display the AI entrance guidance copy on the blank document</source>
        <translation>在空白文档中显示 AI 入口引导文案</translation>
    </message>
    <message>
        <source>Show cell shortcut entry</source>
        <translation>显示单元格快捷入口</translation>
    </message>
    <message>
        <source>Enter the equal sign in the cell to display the quick entry to the AI-generated formula</source>
        <translation>在单元格中输入等号时，显示 AI 生成公式的快捷入口</translation>
    </message>
    <message>
        <source>Triggered by entering the equal sign and pressing Enter</source>
        <translation>输入等号后按回车键唤起</translation>
    </message>
    <message>
        <source>After the AI generated formula shortcut entry appears, press Enter to expand the dialog box</source>
        <translation>AI 生成公式快捷入口出现后，按回车键展开对话框</translation>
    </message>
    <message>
        <source>Trigger AI NUMO Assistant Shortcut</source>
        <translation>快捷唤起 AI NUMO 助手</translation>
    </message>
    <message>
        <source>Ctrl+Ctrl, quickly call up the &quot;AI NUMO Assistant&quot;</source>
        <translation>连按两次 Ctrl，快速唤起“AI NUMO 助手”</translation>
    </message>
    <message>
        <source>Standard shortcut key combinations have been completed for you</source>
        <translation>已为您补全为标准快捷键组合</translation>
    </message>
    <message>
        <source>Service abnormality, please restart QOR and set up</source>
        <translation>服务异常，请重启 QOR 后再设置</translation>
    </message>
    <message>
        <source>Store local files to the cloud</source>
        <translation>将本地文件存储到云端</translation>
    </message>
    <message>
        <source>Some AI services need to be uploaded before they can be resolved properly, and will be automatically stored in your cloud space when turned on</source>
        <translation>部分 AI 服务需先上传文件才能正常解析，开启后文件将自动存储到您的云空间</translation>
    </message>
    <message>
        <source>Local Saved Path: </source>
        <translation>本地保存路径：</translation>
    </message>
    <message>
        <source>My Cloud Document</source>
        <translation>我的云文档</translation>
    </message>
    <message>
        <source>Feedback</source>
        <translation>意见反馈</translation>
    </message>
    <message>
        <source>%1 Guidance</source>
        <translation>%1 使用指南</translation>
    </message>
    <message>
        <source>%1 Service Agreement</source>
        <translation>%1 服务协议</translation>
    </message>
    <message>
        <source>%1 Privacy Policy</source>
        <translation>%1 隐私政策</translation>
    </message>
</context>
</TS>
