<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="zh_CN">
<context>
    <name>DocumentArea</name>
    <message>
        <source>No document is open.</source>
        <translation>没有打开的文档。</translation>
    </message>
    <message>
        <source>Document id %1</source>
        <translation>文档编号 %1</translation>
    </message>
</context>
<context>
    <name>KAccessible</name>
    <message>
        <source>Shortcut key</source>
        <translation>快捷键</translation>
    </message>
    <message>
        <source>Ribbon tabs</source>
        <translation>功能区选项卡</translation>
    </message>
    <message>
        <source>Ribbon</source>
        <translation>功能区</translation>
    </message>
    <message>
        <source>Separator</source>
        <translation>分隔符</translation>
    </message>
    <message>
        <source>Drop-down</source>
        <translation>下拉菜单</translation>
    </message>
    <message>
        <source>Web page</source>
        <translation>网页</translation>
    </message>
    <message>
        <source>Document</source>
        <translation>文档</translation>
    </message>
</context>
<context>
    <name>KCefViewWidget</name>
    <message>
        <source>The web view is unavailable: this display cannot draw web pages.</source>
        <translation>网页视图不可用：此显示器无法绘制网页。</translation>
    </message>
    <message>
        <source>The web view is unavailable: this build has no web engine.</source>
        <translation>网页视图不可用：此版本不含网页引擎。</translation>
    </message>
    <message>
        <source>Loading…</source>
        <translation>正在加载…</translation>
    </message>
    <message>
        <source>The page could not be loaded.</source>
        <translation>页面无法加载。</translation>
    </message>
    <message>
        <source>Retry</source>
        <translation>重试</translation>
    </message>
</context>
<context>
    <name>KDekAigcBox</name>
    <message>
        <source>AI generation box</source>
        <translation>AI 生成框</translation>
    </message>
    <message>
        <source>Parameters</source>
        <translation>参数</translation>
    </message>
    <message>
        <source>Parameter</source>
        <translation>参数</translation>
    </message>
    <message>
        <source>Value</source>
        <translation>值</translation>
    </message>
    <message>
        <source>Opened by %1 with %2 parameters</source>
        <translation>由 %1 打开，含 %2 个参数</translation>
    </message>
</context>
<context>
    <name>KLiteCloseButton</name>
    <message>
        <source>Close</source>
        <translation>关闭</translation>
    </message>
</context>
<context>
    <name>KPopupContainer</name>
    <message>
        <source>%1 drop-down</source>
        <translation>%1 下拉菜单</translation>
    </message>
</context>
<context>
    <name>KRbTabPage</name>
    <message>
        <source>Scroll the ribbon left</source>
        <translation>向左滚动功能区</translation>
    </message>
    <message>
        <source>Scroll the ribbon right</source>
        <translation>向右滚动功能区</translation>
    </message>
    <message>
        <source>%1 tab</source>
        <translation>%1 选项卡</translation>
    </message>
</context>
<context>
    <name>KRemotePluginLoader</name>
    <message>
        <source>Plug-in download</source>
        <translation>插件下载</translation>
    </message>
    <message>
        <source>Downloading the AI plug-in…</source>
        <translation>正在下载 AI 插件…</translation>
    </message>
    <message>
        <source>Download progress</source>
        <translation>下载进度</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>取消</translation>
    </message>
</context>
<context>
    <name>KShellWindow</name>
    <message>
        <source>Review</source>
        <translation>审阅</translation>
    </message>
    <message>
        <source>Slide Show</source>
        <translation>幻灯片放映</translation>
    </message>
    <message>
        <source>Data</source>
        <translation>数据</translation>
    </message>
    <message>
        <source>Annotate</source>
        <translation>批注</translation>
    </message>
    <message>
        <source>Home</source>
        <translation>开始</translation>
    </message>
    <message>
        <source>Insert</source>
        <translation>插入</translation>
    </message>
</context>
<context>
    <name>KxTaskPaneContainer</name>
    <message>
        <source>No task pane is open.</source>
        <translation>没有打开的任务窗格。</translation>
    </message>
    <message>
        <source>Task pane</source>
        <translation>任务窗格</translation>
    </message>
    <message>
        <source>Close the task pane</source>
        <translation>关闭任务窗格</translation>
    </message>
</context>
<context>
    <name>KxTaskPanePluginCommand</name>
    <message>
        <source>Assistant</source>
        <translation>助手</translation>
    </message>
</context>
</TS>
