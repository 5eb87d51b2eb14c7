#!/usr/bin/env python3
# -*- coding: utf-8 -*-
"""Regenerates the bundled data folder (data/) of the Tarvik typing tutor.

Everything here is our own: the practice texts, the component inventory, the
key assignment and the codes that follow from it, the explanation texts and
the pictures (drawn with ImageMagick).

The coding scheme ("three codes make a character"):
  * every component belongs to one letter key (LETTER_GROUPS; components not
    listed there get a fixed key derived from their code point);
  * a character's decomposition names its components in writing order; the
    three roots are the first, the second and the last component (a single
    component is both first and last; with two components the last root is
    empty); with a secondary decomposition ("AB,CDE": B is taken apart into
    C, D, E) the roots are A, B and the last component of B;
  * the full code is the letters of the three roots, an empty root giving "v";
    when a more frequent character already owns that code, a fourth letter
    (the third component, or the first component of the secondary list) is added
    when there is one, otherwise the code is shared;
  * the most frequent characters get a one-letter or two-letter short code;
    the extended edition (flag 2) adds further two-letter codes.

Run:  python3 scripts/gen_data.py            (writes data/ next to scripts/)
      python3 scripts/gen_data.py --no-pictures
"""

import argparse
import collections
import os
import subprocess
import sys
import tempfile

# Step texts 1 to 7: no punctuation, line breaks between groups.
STEPS = {}
STEPS[1] = """一二三十
人口大小
日月山川
上下左右
木本水火
土王工干
八入九十
刀力又了
子女几七
天夫中田
目白手牛
马羊车门
一人一口
十日十月
大山小川
王土木工
人手口目
子女上下
"""
STEPS[2] = """天下大人
土木工人
日月山水
出门开口
牛羊米田
生长少年
水果电车
毛衣正月
白天友人
书本心中
目光早上
耳目方正
石头贝壳
雨衣竹子
几个可以
不少年头
东西南北
生日快乐
千万不可
太平天国
"""
STEPS[3] = """江河湖海
洗澡游泳
你们他们
什么作用
打扫拉开
推拉把握
林木树村
桥梁松柏
吃喝唱歌
叫喊呼吸
明时晴暗
早晚是昨
说话读书
记住认识
好妈姐妹
如她妈奶
钱银铁钟
草花茶苗
想念思念
情感快乐
饭馆饮料
进过道路
远近送还
红绿线结
"""
STEPS[4] = """这里那边
为什么不
我们自己
我也来了
以后再说
事情非常
必须成为
身体重要
书包飞机
长短方圆
年年有余
母亲鸟儿
发出声音
乘车出行
兼顾直观
能散不连
一日一练
万事开头
义务教育
世界和平
承认事实
再见朋友
州县乡里
丰收在望
所以因为
象形文字
凹凸不平
"""
STEPS[5] = """我们每天都在用汉字写字读书
汉字的形体很有意思
有的字像一幅小画
有的字由几个部件组成
学习形码输入法的时候
先要认识常用的部件
再学会按照书写的顺序拆字
从左到右从上到下从外到内
拆分的时候取大优先
能用一个大部件就不要拆成几个小部件
每个字取第一第二和最后一个部件的编码
三个字母就能确定一个字
常用的字还有简码
只要打一个或两个字母
加上空格就能上屏
多练习几遍
手指就会记住这些编码
打字的速度自然越来越快
"""
STEPS[6] = """春夏秋冬
风花雪月
东南西北
前后左右
老师同学
学校教室
文字语言
家人朋友
高山流水
太阳星星
白云蓝天
花草树木
春风吹来
万物生长
"""
STEPS[7] = """天地人和
日月同辉
心想事成
一路平安
学以致用
温故知新
"""

# Practice articles: title -> text (the file is the title plus ".txt").
ARTICLES = {}
ARTICLES["施氏视狮史"] = """石狮寺旁有诗士施氏，嗜史，亦嗜狮。
施氏誓识十狮，时时适市视狮。
是日十时，市上适有十石狮。施氏视之，实是石狮，非食肉之狮。
施氏失笑，拾石拭狮，识石狮之势，始试赋诗十首。
世人视施氏，誓是十石狮之师。施氏视诗，诗是石狮事。
"""
ARTICLES["春日公园"] = """春天来了，公园里的草地一天比一天绿。
早上，太阳从东边升起，小河的水闪着金光。老人们在树下打太极拳，动作又慢又稳。
孩子们放风筝，风筝有的像燕子，有的像蝴蝶，飞得很高很高。
湖边的柳树长出了嫩芽，桃花和杏花都开了，红的像火，白的像雪。
小鸟在枝头唱歌，好像在说：“春天真好！”
我们沿着小路慢慢走，闻着花香，听着鸟叫，心里也开满了花。
"""
ARTICLES["万里长城"] = """长城是中国古代的伟大工程，东起山海关，西到嘉峪关，全长一万多里，所以人们叫它万里长城。
早在两千多年前的春秋战国时期，各国就开始修筑城墙。秦始皇统一六国以后，把各段城墙连了起来。后来的许多朝代又不断修建，今天我们看到的大部分城墙是明代留下的。
长城建在高山和峡谷之间，用的砖石都很重。古代没有机器，全靠人力一块一块地运上山。
站在城楼上向远处望去，长城像一条巨龙在群山中起伏。长城凝结了古代劳动人民的智慧和汗水，是世界闻名的奇迹。
"""
ARTICLES["练习打字的方法"] = """学习打字，先要坐正，双手放在键盘上，眼睛看着屏幕，不要总是低头看键。开始的时候不必求快，要先求准，每个字的编码都要想清楚再打。记住部件所在的键位，是学好形码的第一步。拆字的时候按照书写的顺序，从左到右，从上到下，从外到内。遇到拿不准的字，可以用查询功能看一看它的拆分和编码。每天练习半个小时，坚持一个月，速度自然就会提高。练习的时候心要静，手要稳，错了也不要着急，慢慢改正就好。"""
ARTICLES["月亮与潮汐"] = """每天海水都会有规律地涨落，这就是潮汐。潮汐主要是月亮的引力造成的。
月亮绕着地球转，离月亮近的一面海水被吸引得多一些，水面就升高了；背对月亮的一面，海水也会鼓起来。
地球每天自转一圈，所以大多数海边一天能看到两次涨潮和两次落潮。
太阳也有引力，当太阳、月亮和地球差不多在一条直线上时，潮水涨得特别高，叫作大潮；当它们互相垂直时，潮水变化较小，叫作小潮。
古人很早就注意到潮水和月亮的关系，渔民出海也要看潮水的时间。
"""

# The key characters that the reminder points out in the first steps.
KEY_CHARACTERS = [
    "一二三十王土工干人口",
    "天夫生长年书东乐万不",
    "为我事必成重飞发承民",
    "看凹凸之出里身象母互",
    "州兼西自",
]

# One line per character: the character, its pinyin (tone number) and its
# decomposition in writing order ("," starts the components of the second
# component, ";" starts a note that the panel does not show).
CHARACTERS = """
一 yi1 一
二 er4 二
三 san1 三
十 shi2 十
人 ren2 人
口 kou3 口
大 da4 大
小 xiao3 小
日 ri4 日
月 yue4 月
山 shan1 山
川 chuan1 川
上 shang4 上
下 xia4 一卜
左 zuo3 一丿工
右 you4 一丿口
木 mu4 木
本 ben3 木一
水 shui3 水
火 huo3 火
土 tu3 土
王 wang2 王
工 gong1 工
干 gan4 干
八 ba1 八
入 ru4 入
九 jiu3 丿乙
刀 dao1 刀
力 li4 力
又 you4 又
了 le5 了
子 zi3 子
女 nü3 女
几 ji3 几
七 qi1 七
天 tian1 一大
夫 fu1 二人
中 zhong1 口丨
田 tian2 田
目 mu4 目
白 bai2 白
手 shou3 手
牛 niu2 牛
马 ma3 马
羊 yang2 丷王
车 che1 车
门 men2 门
出 chu1 山山
开 kai1 一廾
米 mi3 米
生 sheng1 丿一土
长 chang2 丿七丶
少 shao3 小丿
年 nian2 丿一丨十
果 guo3 日木
电 dian4 日乚
毛 mao2 丿二乚
衣 yi1 衣
正 zheng4 一止
友 you3 一丿又
书 shu1 乙丨丶
心 xin1 心
光 guang1 丷一儿
早 zao3 日十
耳 er3 耳
方 fang1 方
石 shi2 石
头 tou2 丶丶大
贝 bei4 贝
壳 ke2 士冖几
雨 yu3 雨
竹 zhu2 竹
个 ge4 人丨
可 ke3 丁口
以 yi3 乚丶人
不 bu4 不
东 dong1 一乚小
西 xi1 西
南 nan2 十冂丷干
北 bei3 丬匕
快 kuai4 忄夬
乐 le4 丿乚小
千 qian1 丿十
万 wan4 一勹
太 tai4 大丶
平 ping2 一丷十
国 guo2 囗王丶
江 jiang1 氵工
河 he2 氵可,丁口
湖 hu2 氵胡,十口月
海 hai3 氵每,丿一母
洗 xi3 氵先,丿土儿
澡 zao3 氵口口口木
游 you2 氵方丿一子
泳 yong3 氵永,丶乛水
你 ni3 亻丿乛小
们 men5 亻门
他 ta1 亻也
什 shen2 亻十
么 me5 丿厶
作 zuo4 亻乍,丿一丨二
用 yong4 用
打 da3 扌丁
扫 sao3 扌彐
拉 la1 扌立
推 tui1 扌隹
把 ba3 扌巴
握 wo4 扌尸至
林 lin2 木木
树 shu4 木又寸
村 cun1 木寸
桥 qiao2 木乔,丿大丿丨
梁 liang2 氵刃丶木
松 song1 木八厶
柏 bai3 木白
吃 chi1 口乞,丿一乙
喝 he1 口日勹人乚
唱 chang4 口日日
歌 ge1 丁口丁口欠
叫 jiao4 口丩
喊 han3 口厂一口戈
呼 hu1 口丿丷丁
吸 xi1 口及
明 ming2 日月
时 shi2 日寸
晴 qing2 日青,丰月
暗 an4 日立日
晚 wan3 日免
是 shi4 日一止人
昨 zuo2 日乍
说 shuo1 讠兑,丷口儿
话 hua4 讠舌,丿十口
读 du2 讠十乛丶丶大
记 ji4 讠己
住 zhu4 亻主
认 ren4 讠人
识 shi2 讠口八
好 hao3 女子
妈 ma1 女马
姐 jie3 女且
妹 mei4 女未
如 ru2 女口
她 ta1 女也
奶 nai3 女乃
钱 qian2 钅戋
银 yin2 钅艮
铁 tie3 钅失
钟 zhong1 钅中
草 cao3 艹早
花 hua1 艹亻匕
茶 cha2 艹人木
苗 miao2 艹田
想 xiang3 木目心
念 nian4 人一乛心
思 si1 田心
情 qing2 忄青,丰月
感 gan3 厂一口戈心
饭 fan4 饣反
馆 guan3 饣宀丨口口
饮 yin3 饣欠
料 liao4 米斗
进 jin4 井辶
过 guo4 寸辶
道 dao4 丷一自辶
路 lu4 口止夂口
远 yuan3 二儿辶
近 jin4 斤辶
送 song4 丷一大辶
还 huan2 不辶
红 hong2 纟工
绿 lü4 纟彐水
线 xian4 纟戋
结 jie2 纟士口
这 zhe4 文辶
里 li3 日土
那 na4 刀二阝
边 bian1 力辶
为 wei4 丶力丶
我 wo3 丿扌戈
自 zi4 自
己 ji3 己
也 ye3 也
来 lai2 一丷木
后 hou4 厂一口
再 zai4 一冂土
事 shi4 一口彐丨
非 fei1 非
常 chang2 丷冖口巾
必 bi4 心丿
须 xu1 彡页
成 cheng2 厂乛戈
身 shen1 身
体 ti3 亻本
重 zhong4 丿一日土
要 yao4 西女
包 bao1 勹巳
飞 fei1 乙丿丶
机 ji1 木几
短 duan3 矢豆
圆 yuan2 囗口贝
有 you3 一丿月
余 yu2 人一丨八
母 mu3 母
亲 qin1 立木
鸟 niao3 鸟
儿 er2 儿
发 fa1 乛丿又丶
声 sheng1 士尸
音 yin1 立日
乘 cheng2 禾北
行 xing2 彳二丁
兼 jian1 丷一彐丨丨八
顾 gu4 厂卩页
直 zhi2 十目乚
观 guan1 又见
能 neng2 厶月匕匕
散 san4 艹一月攵
连 lian2 车辶
练 lian4 纟七八
义 yi4 丶乂
务 wu4 夂力
教 jiao4 土丿子攵
育 yu4 亠厶月
世 shi4 一廿乚
界 jie4 田人丿丨
和 he2 禾口
承 cheng2 乛丨三水
实 shi2 宀头,丶丶大
见 jian4 冂儿
朋 peng2 月月
州 zhou1 丶丿丶丨丶丨
县 xian4 目一厶
乡 xiang1 乡
丰 feng1 丰
收 shou1 丩攵
在 zai4 一丿丨土
望 wang4 亡月王
所 suo3 户斤
因 yin1 囗大
象 xiang4 乛口豕
形 xing2 一廾彡
文 wen2 文
字 zi4 宀子
凹 ao1 丨乛丨乛一
凸 tu1 丨一丨乛一
每 mei3 丿一母
都 dou1 土丿日阝
汉 han4 氵又
写 xie3 冖与
的 de5 白勹丶
很 hen3 彳艮
意 yi4 立日心
像 xiang4 亻象,乛口豕
幅 fu2 巾一口田
画 hua4 一田凵
由 you2 由
部 bu4 立口阝
件 jian4 亻牛
组 zu3 纟且
学 xue2 丷冖子
习 xi2 乛冫
码 ma3 石马
输 shu1 车人一月刂
法 fa3 氵去,土厶
候 hou4 亻丨乛矢
先 xian1 丿土儿
会 hui4 人二厶
按 an4 扌宀女
照 zhao4 日刀口灬
顺 shun4 川页
序 xu4 广予
拆 chai1 扌斤丶
从 cong2 人人
到 dao4 一厶土刂
外 wai4 夕卜
内 nei4 冂人
分 fen1 八刀
取 qu3 耳又
优 you1 亻尤
就 jiu4 亠口小尤
第 di4 竹弓丨丿
最 zui4 日耳又
编 bian1 纟户冂廾
确 que4 石乛用
定 ding4 宀一止
简 jian3 竹门日
只 zhi3 口八
或 huo4 一口一戈
两 liang3 一冂人人
加 jia1 力口
空 kong1 宀八工
格 ge2 木夂口
屏 ping2 尸丷一廾
多 duo1 夕夕
遍 bian4 户冂廾辶
指 zhi3 扌匕日
些 xie1 止匕二
速 su4 一口小辶
度 du4 广廿又
然 ran2 夕犬灬
越 yue4 走乚戈
春 chun1 三人日
夏 xia4 一自夂
秋 qiu1 禾火
冬 dong1 夂冫
风 feng1 几乂
雪 xue3 雨彐
前 qian2 丷一月刂
老 lao3 土丿匕
师 shi1 丨丿一巾
同 tong2 冂一口
校 xiao4 木交,亠八乂
室 shi4 宀一厶土
语 yu3 讠五口
言 yan2 言
家 jia1 宀豕
高 gao1 亠口冂口
流 liu2 氵亠厶川
阳 yang2 阝日
星 xing1 日生,丿一土
云 yun2 二厶
蓝 lan2 艹丨丨丿一丶皿
吹 chui1 口欠
物 wu4 牛勿
地 di4 土也
辉 hui1 丷一儿冖车
安 an1 宀女
致 zhi4 一厶土攵
温 wen1 氵日皿
故 gu4 十口攵
知 zhi1 矢口
新 xin1 立木斤
狮 shi1 犭师,丨丿一巾
寺 si4 土寸
旁 pang2 亠丷冖方
诗 shi1 讠寺,土寸
士 shi4 士
施 shi1 方丿一也
氏 shi4 氏
嗜 shi4 口土丿匕日
史 shi3 口丿乂
亦 yi4 亠丨八丨
誓 shi4 扌斤言
适 shi4 丿十口辶
市 shi4 亠巾
视 shi4 礻见
之 zhi1 丶乛乀
食 shi2 人丶艮
肉 rou4 冂人人
失 shi1 丿二人
笑 xiao4 竹丿大
拾 shi2 扌人一口
拭 shi4 扌弋工
势 shi4 扌九丶力
始 shi3 女厶口
试 shi4 讠弋工
赋 fu4 贝弋一止
首 shou3 丷一自
公 gong1 八厶
园 yuan2 囗二儿
比 bi3 匕匕
升 sheng1 丿廾
起 qi3 走己
闪 shan3 门人
着 zhe5 丷王丿目
金 jin1 金
极 ji2 木及
拳 quan2 丷夫手
动 dong4 二厶力
慢 man4 忄日罒又
稳 wen3 禾乛彐心
孩 hai2 子亥
放 fang4 方攵
筝 zheng1 竹乛彐丨
燕 yan4 廿口北灬
蝴 hu2 虫胡,十口月
蝶 die2 虫廿乚木
得 de2 彳日一寸
柳 liu3 木卯
嫩 nen4 女一口木攵
芽 ya2 艹牙
桃 tao2 木兆
杏 xing4 木口
枝 zhi1 木十又
真 zhen1 十目一八
沿 yan2 氵几口
走 zou3 走
闻 wen2 门耳
香 xiang1 禾日
听 ting1 口斤
满 man3 氵艹一冂人人
城 cheng2 土成,厂乛戈
古 gu3 十口
代 dai4 亻弋
伟 wei3 亻韦
程 cheng2 禾口王
关 guan1 丷一大
嘉 jia1 士口丷一力口
峪 yu4 山谷,八人口
全 quan2 人王
它 ta1 宀匕
战 zhan4 卜口戈
期 qi1 廿一八月
各 ge4 夂口
修 xiu1 亻丨夂彡
筑 zhu4 竹工几丶
墙 qiang2 土十丷回
秦 qin2 三人禾
皇 huang2 白王
统 tong3 纟亠厶儿
六 liu4 亠八
段 duan4 丿三丨几又
许 xu3 讠丿一十
朝 chao2 十日十月
断 duan4 米乚斤
建 jian4 彐二丨廴
今 jin1 人一乛
看 kan4 丿三目
留 liu2 丿乛刀田
峡 xia2 山夹,一丷人
谷 gu3 八人口
间 jian1 门日
砖 zhuan1 石专
没 mei2 氵几又
器 qi4 口口犬口口
靠 kao4 丿土口非
块 kuai4 土夬
运 yun4 二厶辶
站 zhan4 立占,卜口
楼 lou2 木米女
向 xiang4 丿冂口
处 chu4 夂卜
去 qu4 土厶
条 tiao2 夂木
巨 ju4 巨
龙 long2 一丿乚丿丶
群 qun2 君羊,丷王
伏 fu2 亻犬
凝 ning2 冫匕丿一大乛疋
劳 lao2 艹冖力
民 min2 乛丨一乚
智 zhi4 矢口日
慧 hui4 丰丰彐心
汗 han4 氵干
名 ming2 夕口
奇 qi2 大丁口
迹 ji4 亠丨八丨辶
坐 zuo4 人人土
双 shuang1 又又
键 jian4 钅彐二丨廴
盘 pan2 舟皿
眼 yan3 目艮
睛 jing1 目青,丰月
幕 mu4 艹日大巾
总 zong3 丷口心
低 di1 亻氏丶
求 qiu2 一水丶
准 zhun3 冫隹
清 qing1 氵青,丰月
楚 chu3 木木疋
位 wei4 亻立
步 bu4 止少
遇 yu4 日冂丨厶辶
拿 na2 人一口手
查 cha2 木日一
询 xun2 讠勹日
功 gong1 工力
半 ban4 丷二丨
坚 jian1 丨丨又土
持 chi2 扌土寸
提 ti2 扌是,日一止人
静 jing4 丰月乛彐丨
错 cuo4 钅廿一日
急 ji2 乛彐心
改 gai3 己攵
规 gui1 夫见
律 lü4 彳彐二丨
涨 zhang3 氵弓长
落 luo4 艹氵夂口
潮 chao2 氵十日十月
汐 xi1 氵夕
主 zhu3 丶王
亮 liang4 亠口冖几
引 yin3 弓丨
造 zao4 丿土口辶
绕 rao4 纟戈兀
球 qiu2 王求,一水丶
转 zhuan3 车专
离 li2 亠凶冂厶
面 mian4 一丿冂目
被 bei4 衤皮
背 bei4 北月
对 dui4 又寸
鼓 gu3 士口丷一支
圈 quan1 囗丷夫巳
数 shu4 米女攵
次 ci4 冫欠
当 dang1 小彐
差 cha4 丷王丿工
特 te4 牛土寸
别 bie2 口力刂
互 hu4 一乛乚一
相 xiang1 木目
垂 chui2 丿一艹土
变 bian4 亠丨丨又
化 hua4 亻匕
较 jiao4 车交,亠八乂
注 zhu4 氵主,丶王
系 xi4 丿幺小
渔 yu2 氵鱼,乛田一
赞 zan4 丿土儿丿土儿贝
囊 nang2 一口冖口口丨二丿乀
馕 nang2 饣囊,一口冖口口丨二丿乀
〇 ling2 ;单独的符号，不拆
乒 ping1 丘丿,
汆 cuan1 入水,水
"""

# Characters of the extended edition only (flag 2): the practice window never
# offers them.
EXTENDED_ONLY = """
乓 pang1 丘丶
丫 ya1 丷丨
兮 xi1 八丂
"""

# Components of each letter key. The letter v has no components of its own:
# it stands for an empty root position.
LETTER_GROUPS = {
    "a": "一二三王土士工干丰",
    "b": "十木寸禾竹廿",
    "c": "口囗回",
    "d": "大犬夫天矢",
    "e": "月冂用舟",
    "f": "火灬米小丷",
    "g": "人亻八入",
    "h": "丿丨彳乂",
    "i": "讠言",
    "j": "钅金饣食",
    "k": "目自且耳",
    "l": "田由白",
    "m": "宀冖门",
    "n": "女母",
    "o": "丶亠方文立",
    "p": "纟幺",
    "q": "手扌",
    "r": "山止走",
    "s": "氵水冫雨",
    "t": "日",
    "u": "又厶夂攵",
    "w": "心忄",
    "x": "乛乙乚彐己巳",
    "y": "辶廴阝刂卩",
    "z": "匕儿几力刀",
}
KEY_LETTERS = "abcdefghijklmnopqrstuwxyz"  # every letter but v
COMPONENT_LETTER = {c: k for k, group in LETTER_GROUPS.items() for c in group}

# Remarks of the key characters (shown in red on the decomposition panel).
KEY_REMARKS = {
    "一": "单笔画字：首末都是一", "二": "本身是部件：首末同码", "三": "本身是部件：首末同码",
    "十": "横竖交叉为一个部件", "王": "三横一竖：整体是部件", "土": "整体是部件，不拆成十和一",
    "工": "整体是部件", "干": "整体是部件，与千不同", "人": "撇捺相连：整体是部件",
    "口": "整体是部件", "天": "一和大：取大优先", "夫": "二和人，出头的是人",
    "生": "撇、一、土：按笔顺拆", "长": "撇、七、点", "年": "撇、一、竖、十",
    "书": "乙、竖、点", "东": "一、乚、小", "乐": "撇、乚、小", "万": "一和勹：取大优先",
    "不": "整体是部件", "为": "点、力、点", "我": "撇、扌、戈：扌是变形",
    "事": "一、口、彐、竖", "必": "先写心，末笔是撇", "成": "厂、乛、戈：戈在最后",
    "重": "撇、一、日、土", "飞": "乙、撇、点", "发": "乛、撇、又、点",
    "承": "乛、竖、三、水", "民": "乛、竖、一、乚", "看": "手的变形写作撇和三",
    "凹": "按笔顺拆成五个笔画", "凸": "按笔顺拆成五个笔画", "之": "点、乛、捺",
    "出": "两个山：取大优先", "里": "日和土：不拆成田", "身": "整体是部件",
    "象": "乛、口、豕", "母": "整体是部件", "互": "一、乛、乚、一",
    "州": "六个笔画全部拆开", "兼": "部件多：取一二末", "西": "整体是部件",
    "自": "整体是部件",
}
PRINCIPLES = ["取大优先", "兼顾直观", "能散不连", "能连不交", "按书写顺序拆分"]

# Notes kept after ";" in the decomposition: the panel never shows them. One
# holds a ":" of its own, which belongs to the note as well.
TAIL_NOTES = {
    "出": "误拆：凵山", "里": "误拆：田土", "东": "误拆：七小", "我": "误拆：手戈",
    "果": "旧码tb:田木", "重": "误拆：千里", "看": "误拆：手目", "年": "误拆：午丨",
}

# Characters that keep a row of the former edition (its decomposition marked
# with v, so it never describes the character) and characters with an
# error-tolerant code (no decomposition).
OLD_ROWS = "南喊感读馆澡歌输"
TOLERANT_ROWS = "候编器满键"

PUNCTUATION = [
    ("，", "zzd", "逗号"), ("。", "zzj", "句号"), ("、", "zzn", "顿号"),
    ("！", "zzg", "感叹号"), ("？", "zzw", "问号"), ("：", "zzm", "冒号"),
    ("；", "zzf", "分号"), ("“", "zzy", "左引号"), ("”", "zzr", "右引号"),
]

LEVEL2_LIMIT = 240     # characters of this frequency rank or better get two-letter codes
EXTENDED_LIMIT = 120   # number of extra two-letter codes of the extended edition
CARET_FULL = 5         # shared full codes stored with "^" (the later character)
CARET_SHORT = 2        # two-letter codes stored with "^"

FONT = "/usr/share/fonts/truetype/wqy/wqy-microhei.ttc"


def component_letter(c):
    if c in COMPONENT_LETTER:
        return COMPONENT_LETTER[c]
    return KEY_LETTERS[(ord(c) * 7 + 3) % len(KEY_LETTERS)]


class Character:
    def __init__(self, hz, pinyin, decomposition):
        self.hz = hz
        self.pinyin = pinyin
        main, sep, tail = decomposition.partition(";")
        self.main = main
        self.tail = tail if sep else None
        if self.hz in TAIL_NOTES:
            self.tail = TAIL_NOTES[self.hz]

    @property
    def secondary(self):
        return "," in self.main

    def roots(self):
        m = self.main
        if self.secondary:
            sublist = m[m.index(",") + 1:]
            return [m[0], m[1], sublist[-1] if sublist else ""]
        if not m:
            return ["", "", ""]
        if len(m) == 1:
            return [m[0], "", m[0]]
        if len(m) == 2:
            return [m[0], m[1], ""]
        return [m[0], m[1], m[-1]]

    def base_code(self):
        if self.hz == "〇":
            return "ovv"
        return "".join(component_letter(r) if r else "v" for r in self.roots())

    def fourth_letter(self):
        m = self.main
        if self.secondary:
            sublist = m[m.index(",") + 1:]
            return component_letter(sublist[0]) if len(sublist) >= 2 else None
        if len(m) == 1:
            # A component of its own: its place on the key tells it apart.
            if m in COMPONENT_LETTER:
                return KEY_LETTERS[LETTER_GROUPS[COMPONENT_LETTER[m]].index(m)]
            return KEY_LETTERS[(ord(m) * 13 + 5) % len(KEY_LETTERS)]
        return component_letter(m[2]) if len(m) >= 4 else None

    def hzfj(self, explicit_code=None):
        """The decomposition string; an explicit code (shown in place of the
        row's own code) is only written when it has no v, since a
        decomposition with a v never describes the character."""
        text = self.main
        if explicit_code and "v" not in explicit_code:
            text = explicit_code + ":" + text
        if self.tail is not None:
            text += ";" + self.tail
        return text

    def remark(self):
        if self.hz in KEY_REMARKS:
            return KEY_REMARKS[self.hz]
        m = self.main
        if not m:
            return "独立符号，不拆分"
        if self.secondary:
            return "二次分解：%s再拆开" % m[1]
        if len(m) == 1:
            return "本身是部件"
        if len(m) == 2:
            return "两个部件，末码补v"
        if len(m) >= 7:
            return "部件较多：取一二末"
        return PRINCIPLES[ord(self.hz) % len(PRINCIPLES)]


def parse_characters(text):
    result = []
    for line in text.strip().splitlines():
        hz, pinyin, decomposition = line.split(" ", 2)
        result.append(Character(hz, pinyin, decomposition.strip()))
    return result


def all_texts():
    return [STEPS[n] for n in sorted(STEPS)] + [ARTICLES[t] for t in ARTICLES]


def rank_characters(characters):
    """Frequency order over the bundled texts; ties by first occurrence."""
    counts = collections.Counter()
    first = {}
    for text in all_texts():
        for c in text:
            if c in "\r\n":
                continue
            counts[c] += 1
            first.setdefault(c, len(first))
    in_texts = [ch for ch in characters if ch.hz in counts]
    others = [ch for ch in characters if ch.hz not in counts]
    in_texts.sort(key=lambda ch: (-counts[ch.hz], first[ch.hz]))
    return in_texts, others


def build_table():
    characters = parse_characters(CHARACTERS)
    by_hz = {ch.hz: ch for ch in characters}
    assert len(by_hz) == len(characters), "a character is listed twice"
    in_texts, others = rank_characters(characters)
    ranked = in_texts + others

    missing = sorted({c for t in all_texts() for c in t if c not in "\r\n"}
                     - set(by_hz) - {p[0] for p in PUNCTUATION})
    assert not missing, "characters without code: " + "".join(missing)

    # Full codes, most frequent characters first.
    owner = {}
    full = {}      # code without "^"
    stored = {}    # code as stored
    carets = 0
    for ch in ranked:
        code = ch.base_code()
        if code in owner:
            fourth = ch.fourth_letter()
            if fourth and code + fourth not in owner:
                code += fourth
        full[ch.hz] = code
        if code in owner and carets < CARET_FULL:
            stored[ch.hz] = code + "^"
            carets += 1
        else:
            stored[ch.hz] = code
        owner.setdefault(code, ch.hz)

    # Short codes of the base edition.
    level1 = {}
    for ch in in_texts:
        letter = full[ch.hz][0]
        if letter != "v" and letter not in level1:
            level1[letter] = ch.hz
    short = {hz: letter for letter, hz in level1.items()}
    used_short = set(level1)
    level2 = {}
    carets = 0
    for rank, ch in enumerate(in_texts[:LEVEL2_LIMIT]):
        if ch.hz in short:
            continue
        pair = full[ch.hz][:2]
        if pair not in used_short:
            level2[ch.hz] = pair
            used_short.add(pair)
        elif carets < CARET_SHORT and rank > 40:
            level2[ch.hz] = pair + "^"
            carets += 1

    # Extra two-letter codes of the extended edition.
    extended = {}
    for ch in ranked:
        if len(extended) >= EXTENDED_LIMIT:
            break
        if ch.hz in short or ch.hz in level2:
            continue
        code = full[ch.hz]
        pair = code[0] + code[2] if code[2] != "v" else code[:2]
        if pair not in used_short and pair not in extended.values():
            extended[ch.hz] = pair

    rows = []  # (hz, enter3, flag, bz, hzfj, tmp_py)
    for ch in ranked:
        remark = ch.remark()
        key = ch.hz in KEY_REMARKS
        n = ord(ch.hz)
        has_short = ch.hz in short or ch.hz in level2
        if ch.hz in short:
            rows.append((ch.hz, short[ch.hz], "1", "/1" + remark,
                         ch.hzfj(full[ch.hz]), ch.pinyin))
        plain_short = ch.hz in level2 and not key and n % 7 == 0
        if ch.hz in level2:
            mark = "/1" if key or n % 4 != 3 else "/2"
            explicit = full[ch.hz] if n % 3 != 0 else None
            rows.append((ch.hz, level2[ch.hz], "1", "二级简码" if plain_short else mark + remark,
                         ch.hzfj(explicit), ch.pinyin))
        if plain_short:
            full_remark = "/1" + remark
        elif has_short:
            full_remark = "全码"
        elif key:
            full_remark = "/1" + remark
        else:
            full_remark = [("/1" + remark)] * 5 + [("/2" + remark)] * 2 + [remark] * 2 + [""]
            full_remark = full_remark[n % 10]
        rows.append((ch.hz, stored[ch.hz], "1", full_remark, ch.hzfj(), ch.pinyin))
        if ch.hz in extended:
            rows.append((ch.hz, extended[ch.hz], "2", "扩展简码", ch.hzfj(), ch.pinyin))
        if ch.hz in OLD_ROWS:
            m = ch.main
            old = component_letter(m[0]) + component_letter(m[-1]) + component_letter(m[1])
            rows.append((ch.hz, old, "1", "旧版拆法，已停用", "v" + m, ""))
        if ch.hz in TOLERANT_ROWS:
            code = full[ch.hz]
            rows.append((ch.hz, code[0] + code[2] + code[1] + code[3:], "1", "容错码", "", ch.pinyin))

    for ch in parse_characters(EXTENDED_ONLY):
        code = ch.base_code()
        rows.append((ch.hz, code, "2", "扩展字", ch.hzfj(), ch.pinyin))
        rows.append((ch.hz, code[:2], "2", "/1扩展简码", ch.hzfj(code), ch.pinyin))

    for mark, code, name in PUNCTUATION:
        rows.append((mark, code, "1", name, "", ""))

    order = {ch.hz: i for i, ch in enumerate(ranked)}
    rows.sort(key=lambda r: (r[1].rstrip("^"), r[1], r[2], order.get(r[0], len(order))))
    return rows, full, short, level2, by_hz


# ---------------------------------------------------------------- writing

def write_bytes(path, data):
    os.makedirs(os.path.dirname(path), exist_ok=True)
    with open(path, "wb") as f:
        f.write(data)


def encode(text, encoding, crlf, bom=False):
    """GB18030 for the system ANSI code page, or UTF-8; LF or CR LF line ends."""
    text = text.replace("\r\n", "\n")
    if crlf:
        text = text.replace("\n", "\r\n")
    if encoding == "gb18030":
        data = text.encode("gb18030")
        try:
            data.decode("utf-8")
        except UnicodeDecodeError:
            pass
        else:
            if any(ord(c) > 127 for c in text):
                raise ValueError("GB18030 text that also reads as UTF-8")
        return data
    data = text.encode("utf-8")
    return (b"\xef\xbb\xbf" + data) if bom else data


def write_code_table(data_dir, rows):
    lines = ["hz\tenter3\tflag\tbz\thzfj\ttmp_py"]
    for row in rows:
        assert all("\t" not in f and "\n" not in f for f in row)
        lines.append("\t".join(row))
    write_bytes(os.path.join(data_dir, "searchf3.psr"),
                ("\r\n".join(lines) + "\r\n").encode("utf-8"))


# (file number, encoding, CR LF, byte-order mark)
STEP_FILES = [(1, "utf-8", False, False), (2, "gb18030", True, False),
              (3, "utf-8", True, True), (4, "gb18030", False, False),
              (5, "gb18030", True, False), (6, "utf-8", False, False),
              (7, "gb18030", True, False)]
ARTICLE_FILES = {"施氏视狮史": ("gb18030", True), "春日公园": ("gb18030", True),
                 "万里长城": ("utf-8", True), "练习打字的方法": ("gb18030", False),
                 "月亮与潮汐": ("gb18030", True)}


def spaced(code):
    return " ".join(code)


def explanations(full, short, by_hz):
    ming = full["明"]
    shi = full["是"]
    hai = full["海"]
    level1 = sorted(short.items(), key=lambda kv: kv[1])
    examples = "、".join("%s=%s" % (hz, code) for hz, code in level1[:8])
    keys = "，".join("%s键：%s" % (k, "".join(LETTER_GROUPS[k][:3])) for k in "abcdef")
    return [
        ("基本笔画说明",
         "汉字由五种基本笔画组成：横、竖、撇、点、折。\\n"
         "横从左到右，竖从上到下，撇从右上向左下，点是短小的一笔，折是带转弯的笔画。\\n"
         "笔画本身也是部件，例如一、乙、丿、丶都在自己的键上。"),
        ("笔画组合说明",
         "几个笔画相连或交叉，就组成了一个部件。\\n"
         "十由横和竖交叉而成，人由撇和捺相连而成，口由三笔围成。\\n"
         "拆字时先认出这些笔画组合，把它们当作一个部件，不再拆成单个笔画。"),
        ("偏旁编码说明",
         "每个部件对应一个字母键，同一个键上的部件形状相近：%s。\\n"
         "一个字按书写顺序拆开，取第一、第二和最后一个部件的字母，三码定字。\\n"
         "部件不足三个时空位补v：明拆为日、月，编码是 %s；是拆为日、一、止、人，编码是 %s。"
         % (keys, spaced(ming), spaced(shi))),
        ("一些变形字",
         "有些部件在字里会变形：人在左边写作亻，水在左边写作氵，手在左边写作扌。\\n"
         "变形部件和原来的部件在同一个键上，记住原形就能找到键位。\\n"
         "看字上面的手写作撇和三，按变形后的样子拆。"),
        ("特殊偏旁",
         "走之旁辶和建之旁廴包着别的部件，写在最后，拆分时也放在最后。\\n"
         "例如这拆为文、辶，进拆为井、辶。\\n"
         "一个部件再拆一次叫二次分解：海拆为氵、每，每再拆为丿、一、母，编码是 %s。"
         % spaced(hai)),
        ("部件总图", "下图列出各键上的部件。"),
        ("常用字说明",
         "最常用的字有一级简码：打一个字母再按空格就能上屏。\\n"
         "例如 %s。\\n"
         "较常用的字有二级简码，打两个字母再按空格。" % examples),
        ("简码与重码",
         "几个字的编码相同叫作重码，候选框按顺序列出这些字，按数字键选择，按空格取第一个。\\n"
         "编码后面带^号的是重码里排在后面的字。\\n"
         "查询窗口可以按字查码，也可以按编码的开头查字。"),
    ]


STEP_TABLE = [
    ("第一步 基本笔画", "认识横竖撇点折，练习最简单的字", 1),
    ("第二步 笔画组合", "由笔画组成的部件和两个字的词", 2),
    ("第三步 偏旁编码", "左右结构的字：取第一、第二和最后一个部件", 6),
    ("第四步 变形部件", "变形部件、特殊偏旁和重点字", 4),
    ("第五步 常用字", "用常用字组成的短文，练习简码", 7),
    ("第六步 综合复习", "打乱前面各步的字，综合复习", 8),
]


def write_texts(data_dir, full, short, by_hz):
    for number, encoding, crlf, bom in STEP_FILES:
        write_bytes(os.path.join(data_dir, "step", "st%d.txt" % number),
                    encode(STEPS[number], encoding, crlf, bom))
    write_bytes(os.path.join(data_dir, "step", "Keytips.txt"),
                encode("\n".join(KEY_CHARACTERS) + "\n", "gb18030", True))
    for title, (encoding, crlf) in ARTICLE_FILES.items():
        write_bytes(os.path.join(data_dir, "part", title + ".txt"),
                    encode(ARTICLES[title], encoding, crlf))

    steps = ["as_xh\tas_name\tas_bz\tas_sm"]
    for number, (name, description, topic) in enumerate(STEP_TABLE, 1):
        steps.append("%d\t%s\t%s\t%d" % (number, name, description, topic))
    write_bytes(os.path.join(data_dir, "explain", "explain.txt"),
                encode("\n".join(steps) + "\n", "gb18030", True))
    topics = ["as_xh\tas_name\tas_sm"]
    for number, (name, text) in enumerate(explanations(full, short, by_hz), 1):
        topics.append("%d\t%s\t%s" % (number, name, text))
    write_bytes(os.path.join(data_dir, "explain", "sm.txt"),
                encode("\n".join(topics) + "\n", "utf-8", True))

    write_bytes(os.path.join(data_dir, "config.ini"), encode(
        "; Tarvik 打字练习的设置（程序关闭时写回 HintShow、Part、Essay、FontFace、FontSize）\n"
        "[Save]\nHintShow=true\nEnabled=true\nPart=1\nEssay=\nAdministrator=false\n"
        "[UI]\nFontFace=\nFontSize=\nFontSize2=\n", "utf-8", True))
    write_bytes(os.path.join(data_dir, "history", ".gitkeep"), b"")


# ---------------------------------------------------------------- pictures

def convert(*args):
    # -strip keeps time stamps out of the files, so a rerun changes nothing.
    subprocess.run(["convert", *args[:-1], "-strip", args[-1]], check=True)


def draw_qr(path, size=23, scale=4):
    """A made-up pattern in the style of a QR code (it encodes nothing)."""
    cells = [[0] * size for _ in range(size)]
    state = 20240601
    for y in range(size):
        for x in range(size):
            state = (state * 1103515245 + 12345) & 0x7FFFFFFF
            cells[y][x] = (state >> 16) & 1
    def finder(ox, oy):
        for y in range(-1, 8):
            for x in range(-1, 8):
                if 0 <= ox + x < size and 0 <= oy + y < size:
                    ring = max(abs(x - 3), abs(y - 3))
                    cells[oy + y][ox + x] = 1 if ring in (0, 1, 3) else 0
    finder(0, 0)
    finder(size - 7, 0)
    finder(0, size - 7)
    with tempfile.NamedTemporaryFile("w", suffix=".pbm", delete=False) as f:
        f.write("P1\n%d %d\n" % (size, size))
        for row in cells:
            f.write(" ".join(str(v) for v in row) + "\n")
        pbm = f.name
    try:
        convert(pbm, "-filter", "point", "-resize", "%dx%d" % (size * scale, size * scale),
                "-background", "white", "-gravity", "center", "-extent", "92x93",
                "-fill", "#2E6DB4", "-opaque", "black", "-type", "TrueColor", path)
    finally:
        os.unlink(pbm)


def draw_component_chart(path):
    """The picture of the explanation panel: the keys with their components."""
    rows = ["qwertyuiop", "asdfghjkl", "zxcvbnm"]
    w, h, gap = 60, 52, 4
    args = ["-size", "644x177", "xc:#F4F9FF", "-font", FONT]
    for r, keys in enumerate(rows):
        x0 = 6 + r * 22
        y = 4 + r * (h + 6)
        for i, key in enumerate(keys):
            x = x0 + i * (w + gap)
            fill = "#FFF4D6" if key == "v" else "white"
            args += ["-fill", fill, "-stroke", "#6A9AD0", "-strokewidth", "1",
                     "-draw", "roundrectangle %d,%d %d,%d 5,5" % (x, y, x + w, y + h),
                     "-stroke", "none", "-fill", "#C0392B", "-pointsize", "13",
                     "-annotate", "+%d+%d" % (x + 4, y + 15), key.upper()]
            label = "补位" if key == "v" else LETTER_GROUPS[key][:4]
            top = label[:2]
            bottom = label[2:]
            args += ["-fill", "#1B3F6B", "-pointsize", "15",
                     "-annotate", "+%d+%d" % (x + 22, y + 22), top]
            if bottom:
                args += ["-annotate", "+%d+%d" % (x + 22, y + 44), bottom]
    args += ["-fill", "#1B3F6B", "-pointsize", "15",
             "-annotate", "+512+140", "部件总图",
             "-pointsize", "12", "-annotate", "+506+162", "取首次末部件，空位补v",
             path]
    convert(*args)


def draw_pictures(data_dir):
    a = os.path.join(data_dir, "assets")
    os.makedirs(a, exist_ok=True)
    p = lambda name: os.path.join(a, name)
    blue, dark = "#A6CAF0", "#1F5FA8"

    # Banner: light blue into white, the name and the slogan.
    convert("-size", "91x281", "gradient:%s-#FFFFFF" % blue, "-rotate", "-90",
            "-fill", "white", "-stroke", dark, "-strokewidth", "2",
            "-draw", "roundrectangle 10,18 64,72 10,10",
            "-stroke", "none", "-fill", dark, "-font", FONT, "-pointsize", "38",
            "-annotate", "+24+60", "T",
            "-pointsize", "34", "-annotate", "+76+52", "Tarvik",
            "-pointsize", "15", "-fill", "#2F4F7F", "-annotate", "+78+76", "用科技书写汉字",
            p("logo.png"))

    # Window icon in three sizes.
    with tempfile.TemporaryDirectory() as tmp:
        big = os.path.join(tmp, "icon.png")
        convert("-size", "48x48", "xc:none", "-fill", dark,
                "-draw", "roundrectangle 1,1 46,46 9,9", "-fill", "white",
                "-font", FONT, "-pointsize", "34", "-gravity", "center",
                "-annotate", "+0+0", "字", big)
        convert(big, "-define", "icon:auto-resize=48,32,16", p("logo.ico"))

    draw_qr(p("wechat_qr.png"))

    # Page arrows.
    for name, points in (("pre.png", "17,7 8,14 17,21"), ("next.png", "11,7 20,14 11,21")):
        convert("-size", "28x28", "xc:none", "-fill", "#3A7BD5",
                "-draw", "circle 14,14 14,1", "-fill", "white", "-draw", "polygon " + points,
                p(name))

    # Statistics icons: clock, speed gauge, check mark, progress bar.
    convert("-size", "27x26", "xc:none", "-fill", "white", "-stroke", "#2E6DB4",
            "-strokewidth", "2", "-draw", "circle 13,13 13,2",
            "-draw", "line 13,13 13,6", "-draw", "line 13,13 18,15", p("sj.png"))
    convert("-size", "27x26", "xc:none", "-fill", "none", "-stroke", "#E67E22",
            "-strokewidth", "3", "-draw", "arc 3,5 24,26 180,360",
            "-stroke", "#C0392B", "-strokewidth", "2", "-draw", "line 13,16 20,8",
            "-fill", "#C0392B", "-stroke", "none", "-draw", "circle 13,16 13,18", p("sd.png"))
    convert("-size", "27x26", "xc:none", "-fill", "#27AE60",
            "-draw", "circle 13,13 13,1", "-fill", "none", "-stroke", "white",
            "-strokewidth", "3", "-draw", "polyline 7,13 11,18 20,8", p("zq.png"))
    convert("-size", "27x26", "xc:none", "-fill", "white", "-stroke", "#2E6DB4",
            "-strokewidth", "1", "-draw", "rectangle 1,8 25,18",
            "-fill", "#5DADE2", "-stroke", "none", "-draw", "rectangle 3,10 15,16", p("jd.png"))

    draw_component_chart(p("jwb.png"))

    # Mask: a soft blue pattern behind the contact lines.
    convert("-size", "220x252", "radial-gradient:#FFFFFF-%s" % blue,
            "-fill", "none", "-stroke", "#FFFFFF", "-strokewidth", "2",
            "-draw", "circle 110,126 110,40", "-draw", "circle 110,126 110,80",
            "-quality", "90", p("mask.jpg"))


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    here = os.path.dirname(os.path.abspath(__file__))
    parser.add_argument("--out", default=os.path.join(here, "..", "data"))
    parser.add_argument("--no-pictures", action="store_true")
    args = parser.parse_args()
    data_dir = os.path.abspath(args.out)

    rows, full, short, level2, by_hz = build_table()
    write_code_table(data_dir, rows)
    write_texts(data_dir, full, short, by_hz)
    if not args.no_pictures:
        draw_pictures(data_dir)

    flags = collections.Counter(r[2] for r in rows)
    print("%s: %d rows (%d base, %d extended), %d characters"
          % (os.path.join(data_dir, "searchf3.psr"), len(rows), flags["1"], flags["2"],
             len({r[0] for r in rows})))
    return 0


if __name__ == "__main__":
    sys.exit(main())
