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
    <name>KAIServiceCefViewFailedPage</name>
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
    <name>KTalvoSetting</name>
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
<context>
    <name>KAIShortcutEdit</name>
    <message>
        <source>Set shortcut keys</source>
        <translation>设置快捷键</translation>
    </message>
    <message>
        <source>Press the keyboard shortcut key combination you want to set</source>
        <translation>请按下要设置的快捷键组合</translation>
    </message>
    <message>
        <source>Invoke %1 shortcut keys</source>
        <translation>唤起 %1 的快捷键</translation>
    </message>
    <message>
        <source>Invoke QOR AI shortcut keys</source>
        <translation>唤起 QOR AI 的快捷键</translation>
    </message>
</context>
</TS>
