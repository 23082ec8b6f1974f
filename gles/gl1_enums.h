// GL 1.x's enum values the show and the layer use (GL's numbers; each only where a GL header
// included before has not already given it, so the layer's own files may include ES 3's too).
#pragma once

#ifndef GL_ACTIVE_TEXTURE_ARB
#define GL_ACTIVE_TEXTURE_ARB 0x84E0
#endif
#ifndef GL_ADD
#define GL_ADD 0x104
#endif
#ifndef GL_ADD_SIGNED_ARB
#define GL_ADD_SIGNED_ARB 0x8574
#endif
#ifndef GL_ALL_ATTRIB_BITS
#define GL_ALL_ATTRIB_BITS 0xFFFFFFFF
#endif
#ifndef GL_ALPHA
#define GL_ALPHA 0x1906
#endif
#ifndef GL_ALPHA_BITS
#define GL_ALPHA_BITS 0xD55
#endif
#ifndef GL_ALPHA_TEST
#define GL_ALPHA_TEST 0xBC0
#endif
#ifndef GL_ALPHA_TEST_FUNC
#define GL_ALPHA_TEST_FUNC 0xBC1
#endif
#ifndef GL_ALPHA_TEST_REF
#define GL_ALPHA_TEST_REF 0xBC2
#endif
#ifndef GL_ALWAYS
#define GL_ALWAYS 0x207
#endif
#ifndef GL_AMBIENT
#define GL_AMBIENT 0x1200
#endif
#ifndef GL_AUTO_NORMAL
#define GL_AUTO_NORMAL 0xD80
#endif
#ifndef GL_BACK
#define GL_BACK 0x405
#endif
#ifndef GL_BLEND
#define GL_BLEND 0xBE2
#endif
#ifndef GL_BLEND_DST
#define GL_BLEND_DST 0xBE0
#endif
#ifndef GL_BLEND_SRC
#define GL_BLEND_SRC 0xBE1
#endif
#ifndef GL_BLUE_BITS
#define GL_BLUE_BITS 0xD54
#endif
#ifndef GL_BYTE
#define GL_BYTE 0x1400
#endif
#ifndef GL_CCW
#define GL_CCW 0x901
#endif
#ifndef GL_CLAMP
#define GL_CLAMP 0x2900
#endif
#ifndef GL_CLAMP_TO_EDGE
#define GL_CLAMP_TO_EDGE 0x812F
#endif
#ifndef GL_CLIENT_ACTIVE_TEXTURE_ARB
#define GL_CLIENT_ACTIVE_TEXTURE_ARB 0x84E1
#endif
#ifndef GL_CLIENT_ALL_ATTRIB_BITS
#define GL_CLIENT_ALL_ATTRIB_BITS 0xFFFFFFFF
#endif
#ifndef GL_CLIENT_PIXEL_STORE_BIT
#define GL_CLIENT_PIXEL_STORE_BIT 0x1
#endif
#ifndef GL_CLIENT_VERTEX_ARRAY_BIT
#define GL_CLIENT_VERTEX_ARRAY_BIT 0x2
#endif
#ifndef GL_CLIP_PLANE0
#define GL_CLIP_PLANE0 0x3000
#endif
#ifndef GL_COLOR_ARRAY
#define GL_COLOR_ARRAY 0x8076
#endif
#ifndef GL_COLOR_BUFFER_BIT
#define GL_COLOR_BUFFER_BIT 0x4000
#endif
#ifndef GL_COLOR_CLEAR_VALUE
#define GL_COLOR_CLEAR_VALUE 0xC22
#endif
#ifndef GL_COLOR_MATERIAL
#define GL_COLOR_MATERIAL 0xB57
#endif
#ifndef GL_COLOR_WRITEMASK
#define GL_COLOR_WRITEMASK 0xC23
#endif
#ifndef GL_COMBINE_ALPHA_ARB
#define GL_COMBINE_ALPHA_ARB 0x8572
#endif
#ifndef GL_COMBINE_ARB
#define GL_COMBINE_ARB 0x8570
#endif
#ifndef GL_COMBINE_RGB_ARB
#define GL_COMBINE_RGB_ARB 0x8571
#endif
#ifndef GL_COMPILE
#define GL_COMPILE 0x1300
#endif
#ifndef GL_COMPILE_AND_EXECUTE
#define GL_COMPILE_AND_EXECUTE 0x1301
#endif
#ifndef GL_CONSTANT_ARB
#define GL_CONSTANT_ARB 0x8576
#endif
#ifndef GL_CULL_FACE
#define GL_CULL_FACE 0xB44
#endif
#ifndef GL_CULL_FACE_MODE
#define GL_CULL_FACE_MODE 0xB45
#endif
#ifndef GL_CURRENT_BIT
#define GL_CURRENT_BIT 0x1
#endif
#ifndef GL_CURRENT_COLOR
#define GL_CURRENT_COLOR 0xB00
#endif
#ifndef GL_CURRENT_TEXTURE_COORDS
#define GL_CURRENT_TEXTURE_COORDS 0xB03
#endif
#ifndef GL_DECAL
#define GL_DECAL 0x2101
#endif
#ifndef GL_DECR
#define GL_DECR 0x1E03
#endif
#ifndef GL_DEPTH_BITS
#define GL_DEPTH_BITS 0xD56
#endif
#ifndef GL_DEPTH_BUFFER_BIT
#define GL_DEPTH_BUFFER_BIT 0x100
#endif
#ifndef GL_DEPTH_FUNC
#define GL_DEPTH_FUNC 0xB74
#endif
#ifndef GL_DEPTH_TEST
#define GL_DEPTH_TEST 0xB71
#endif
#ifndef GL_DEPTH_WRITEMASK
#define GL_DEPTH_WRITEMASK 0xB72
#endif
#ifndef GL_DIFFUSE
#define GL_DIFFUSE 0x1201
#endif
#ifndef GL_DITHER
#define GL_DITHER 0xBD0
#endif
#ifndef GL_DONT_CARE
#define GL_DONT_CARE 0x1100
#endif
#ifndef GL_DOUBLE
#define GL_DOUBLE 0x140A
#endif
#ifndef GL_DST_ALPHA
#define GL_DST_ALPHA 0x304
#endif
#ifndef GL_DST_COLOR
#define GL_DST_COLOR 0x306
#endif
#ifndef GL_EMISSION
#define GL_EMISSION 0x1600
#endif
#ifndef GL_ENABLE_BIT
#define GL_ENABLE_BIT 0x2000
#endif
#ifndef GL_EQUAL
#define GL_EQUAL 0x202
#endif
#ifndef GL_EXP
#define GL_EXP 0x800
#endif
#ifndef GL_EXP2
#define GL_EXP2 0x801
#endif
#ifndef GL_EXTENSIONS
#define GL_EXTENSIONS 0x1F03
#endif
#ifndef GL_EYE_LINEAR
#define GL_EYE_LINEAR 0x2400
#endif
#ifndef GL_EYE_PLANE
#define GL_EYE_PLANE 0x2502
#endif
#ifndef GL_FALSE
#define GL_FALSE 0x0
#endif
#ifndef GL_FLAT
#define GL_FLAT 0x1D00
#endif
#ifndef GL_FLOAT
#define GL_FLOAT 0x1406
#endif
#ifndef GL_FOG
#define GL_FOG 0xB60
#endif
#ifndef GL_FOG_BIT
#define GL_FOG_BIT 0x80
#endif
#ifndef GL_FOG_COLOR
#define GL_FOG_COLOR 0xB66
#endif
#ifndef GL_FOG_DENSITY
#define GL_FOG_DENSITY 0xB62
#endif
#ifndef GL_FOG_END
#define GL_FOG_END 0xB64
#endif
#ifndef GL_FOG_HINT
#define GL_FOG_HINT 0xC54
#endif
#ifndef GL_FOG_MODE
#define GL_FOG_MODE 0xB65
#endif
#ifndef GL_FOG_START
#define GL_FOG_START 0xB63
#endif
#ifndef GL_FRONT
#define GL_FRONT 0x404
#endif
#ifndef GL_FRONT_AND_BACK
#define GL_FRONT_AND_BACK 0x408
#endif
#ifndef GL_FRONT_FACE
#define GL_FRONT_FACE 0xB46
#endif
#ifndef GL_GEQUAL
#define GL_GEQUAL 0x206
#endif
#ifndef GL_GREATER
#define GL_GREATER 0x204
#endif
#ifndef GL_GREEN_BITS
#define GL_GREEN_BITS 0xD53
#endif
#ifndef GL_HINT_BIT
#define GL_HINT_BIT 0x8000
#endif
#ifndef GL_INCR
#define GL_INCR 0x1E02
#endif
#ifndef GL_INT
#define GL_INT 0x1404
#endif
#ifndef GL_INTERPOLATE_ARB
#define GL_INTERPOLATE_ARB 0x8575
#endif
#ifndef GL_INVALID_ENUM
#define GL_INVALID_ENUM 0x500
#endif
#ifndef GL_INVALID_OPERATION
#define GL_INVALID_OPERATION 0x502
#endif
#ifndef GL_INVALID_VALUE
#define GL_INVALID_VALUE 0x501
#endif
#ifndef GL_INVERT
#define GL_INVERT 0x150A
#endif
#ifndef GL_KEEP
#define GL_KEEP 0x1E00
#endif
#ifndef GL_LEQUAL
#define GL_LEQUAL 0x203
#endif
#ifndef GL_LESS
#define GL_LESS 0x201
#endif
#ifndef GL_LIGHTING
#define GL_LIGHTING 0xB50
#endif
#ifndef GL_LIGHTING_BIT
#define GL_LIGHTING_BIT 0x40
#endif
#ifndef GL_LINEAR
#define GL_LINEAR 0x2601
#endif
#ifndef GL_LINEAR_MIPMAP_LINEAR
#define GL_LINEAR_MIPMAP_LINEAR 0x2703
#endif
#ifndef GL_LINEAR_MIPMAP_NEAREST
#define GL_LINEAR_MIPMAP_NEAREST 0x2701
#endif
#ifndef GL_LINES
#define GL_LINES 0x1
#endif
#ifndef GL_LINE_LOOP
#define GL_LINE_LOOP 0x2
#endif
#ifndef GL_LINE_SMOOTH
#define GL_LINE_SMOOTH 0xB20
#endif
#ifndef GL_LINE_STIPPLE
#define GL_LINE_STIPPLE 0xB24
#endif
#ifndef GL_LINE_STRIP
#define GL_LINE_STRIP 0x3
#endif
#ifndef GL_LOGIC_OP
#define GL_LOGIC_OP 0xBF1
#endif
#ifndef GL_LUMINANCE
#define GL_LUMINANCE 0x1909
#endif
#ifndef GL_MATRIX_MODE
#define GL_MATRIX_MODE 0xBA0
#endif
#ifndef GL_MAX_TEXTURE_SIZE
#define GL_MAX_TEXTURE_SIZE 0xD33
#endif
#ifndef GL_MAX_TEXTURE_UNITS_ARB
#define GL_MAX_TEXTURE_UNITS_ARB 0x84E2
#endif
#ifndef GL_MAX_VIEWPORT_DIMS
#define GL_MAX_VIEWPORT_DIMS 0xD3A
#endif
#ifndef GL_MODELVIEW
#define GL_MODELVIEW 0x1700
#endif
#ifndef GL_MODELVIEW_MATRIX
#define GL_MODELVIEW_MATRIX 0xBA6
#endif
#ifndef GL_MODELVIEW_STACK_DEPTH
#define GL_MODELVIEW_STACK_DEPTH 0xBA3
#endif
#ifndef GL_MODULATE
#define GL_MODULATE 0x2100
#endif
#ifndef GL_MULTISAMPLE_ARB
#define GL_MULTISAMPLE_ARB 0x809D
#endif
#ifndef GL_NEAREST
#define GL_NEAREST 0x2600
#endif
#ifndef GL_NEAREST_MIPMAP_LINEAR
#define GL_NEAREST_MIPMAP_LINEAR 0x2702
#endif
#ifndef GL_NEAREST_MIPMAP_NEAREST
#define GL_NEAREST_MIPMAP_NEAREST 0x2700
#endif
#ifndef GL_NEVER
#define GL_NEVER 0x200
#endif
#ifndef GL_NICEST
#define GL_NICEST 0x1102
#endif
#ifndef GL_NORMALIZE
#define GL_NORMALIZE 0xBA1
#endif
#ifndef GL_NORMAL_ARRAY
#define GL_NORMAL_ARRAY 0x8075
#endif
#ifndef GL_NOTEQUAL
#define GL_NOTEQUAL 0x205
#endif
#ifndef GL_NO_ERROR
#define GL_NO_ERROR 0x0
#endif
#ifndef GL_OBJECT_LINEAR
#define GL_OBJECT_LINEAR 0x2401
#endif
#ifndef GL_OBJECT_PLANE
#define GL_OBJECT_PLANE 0x2501
#endif
#ifndef GL_ONE
#define GL_ONE 0x1
#endif
#ifndef GL_ONE_MINUS_DST_ALPHA
#define GL_ONE_MINUS_DST_ALPHA 0x305
#endif
#ifndef GL_ONE_MINUS_DST_COLOR
#define GL_ONE_MINUS_DST_COLOR 0x307
#endif
#ifndef GL_ONE_MINUS_SRC_ALPHA
#define GL_ONE_MINUS_SRC_ALPHA 0x303
#endif
#ifndef GL_ONE_MINUS_SRC_COLOR
#define GL_ONE_MINUS_SRC_COLOR 0x301
#endif
#ifndef GL_OPERAND0_ALPHA_ARB
#define GL_OPERAND0_ALPHA_ARB 0x8598
#endif
#ifndef GL_OPERAND0_RGB_ARB
#define GL_OPERAND0_RGB_ARB 0x8590
#endif
#ifndef GL_OPERAND1_ALPHA_ARB
#define GL_OPERAND1_ALPHA_ARB 0x8599
#endif
#ifndef GL_OPERAND1_RGB_ARB
#define GL_OPERAND1_RGB_ARB 0x8591
#endif
#ifndef GL_OPERAND2_ALPHA_ARB
#define GL_OPERAND2_ALPHA_ARB 0x859A
#endif
#ifndef GL_OPERAND2_RGB_ARB
#define GL_OPERAND2_RGB_ARB 0x8592
#endif
#ifndef GL_OUT_OF_MEMORY
#define GL_OUT_OF_MEMORY 0x505
#endif
#ifndef GL_PACK_ALIGNMENT
#define GL_PACK_ALIGNMENT 0xD05
#endif
#ifndef GL_PERSPECTIVE_CORRECTION_HINT
#define GL_PERSPECTIVE_CORRECTION_HINT 0xC50
#endif
#ifndef GL_POINTS
#define GL_POINTS 0x0
#endif
#ifndef GL_POINT_SMOOTH
#define GL_POINT_SMOOTH 0xB10
#endif
#ifndef GL_POLYGON
#define GL_POLYGON 0x9
#endif
#ifndef GL_POLYGON_BIT
#define GL_POLYGON_BIT 0x8
#endif
#ifndef GL_POLYGON_SMOOTH
#define GL_POLYGON_SMOOTH 0xB41
#endif
#ifndef GL_PREVIOUS_ARB
#define GL_PREVIOUS_ARB 0x8578
#endif
#ifndef GL_PRIMARY_COLOR_ARB
#define GL_PRIMARY_COLOR_ARB 0x8577
#endif
#ifndef GL_PROJECTION
#define GL_PROJECTION 0x1701
#endif
#ifndef GL_PROJECTION_MATRIX
#define GL_PROJECTION_MATRIX 0xBA7
#endif
#ifndef GL_Q
#define GL_Q 0x2003
#endif
#ifndef GL_QUADS
#define GL_QUADS 0x7
#endif
#ifndef GL_QUAD_STRIP
#define GL_QUAD_STRIP 0x8
#endif
#ifndef GL_R
#define GL_R 0x2002
#endif
#ifndef GL_RED_BITS
#define GL_RED_BITS 0xD52
#endif
#ifndef GL_RENDERER
#define GL_RENDERER 0x1F01
#endif
#ifndef GL_REPEAT
#define GL_REPEAT 0x2901
#endif
#ifndef GL_REPLACE
#define GL_REPLACE 0x1E01
#endif
#ifndef GL_RGB
#define GL_RGB 0x1907
#endif
#ifndef GL_RGB8
#define GL_RGB8 0x8051
#endif
#ifndef GL_RGBA
#define GL_RGBA 0x1908
#endif
#ifndef GL_RGBA8
#define GL_RGBA8 0x8058
#endif
#ifndef GL_RGB_SCALE_ARB
#define GL_RGB_SCALE_ARB 0x8573
#endif
#ifndef GL_S
#define GL_S 0x2000
#endif
#ifndef GL_SAMPLES
#define GL_SAMPLES 0x80A9
#endif
#ifndef GL_SCISSOR_BIT
#define GL_SCISSOR_BIT 0x80000
#endif
#ifndef GL_SCISSOR_TEST
#define GL_SCISSOR_TEST 0xC11
#endif
#ifndef GL_SHADE_MODEL
#define GL_SHADE_MODEL 0xB54
#endif
#ifndef GL_SHININESS
#define GL_SHININESS 0x1601
#endif
#ifndef GL_SHORT
#define GL_SHORT 0x1402
#endif
#ifndef GL_SMOOTH
#define GL_SMOOTH 0x1D01
#endif
#ifndef GL_SOURCE0_ALPHA_ARB
#define GL_SOURCE0_ALPHA_ARB 0x8588
#endif
#ifndef GL_SOURCE0_RGB_ARB
#define GL_SOURCE0_RGB_ARB 0x8580
#endif
#ifndef GL_SOURCE1_ALPHA_ARB
#define GL_SOURCE1_ALPHA_ARB 0x8589
#endif
#ifndef GL_SOURCE1_RGB_ARB
#define GL_SOURCE1_RGB_ARB 0x8581
#endif
#ifndef GL_SOURCE2_ALPHA_ARB
#define GL_SOURCE2_ALPHA_ARB 0x858A
#endif
#ifndef GL_SOURCE2_RGB_ARB
#define GL_SOURCE2_RGB_ARB 0x8582
#endif
#ifndef GL_SPECULAR
#define GL_SPECULAR 0x1202
#endif
#ifndef GL_SPHERE_MAP
#define GL_SPHERE_MAP 0x2402
#endif
#ifndef GL_SRC_ALPHA
#define GL_SRC_ALPHA 0x302
#endif
#ifndef GL_SRC_ALPHA_SATURATE
#define GL_SRC_ALPHA_SATURATE 0x308
#endif
#ifndef GL_SRC_COLOR
#define GL_SRC_COLOR 0x300
#endif
#ifndef GL_STACK_OVERFLOW
#define GL_STACK_OVERFLOW 0x503
#endif
#ifndef GL_STACK_UNDERFLOW
#define GL_STACK_UNDERFLOW 0x504
#endif
#ifndef GL_STENCIL_BITS
#define GL_STENCIL_BITS 0xD57
#endif
#ifndef GL_STENCIL_BUFFER_BIT
#define GL_STENCIL_BUFFER_BIT 0x400
#endif
#ifndef GL_STENCIL_TEST
#define GL_STENCIL_TEST 0xB90
#endif
#ifndef GL_SUBTRACT_ARB
#define GL_SUBTRACT_ARB 0x84E7
#endif
#ifndef GL_T
#define GL_T 0x2001
#endif
#ifndef GL_TEXTURE
#define GL_TEXTURE 0x1702
#endif
#ifndef GL_TEXTURE0_ARB
#define GL_TEXTURE0_ARB 0x84C0
#endif
#ifndef GL_TEXTURE1_ARB
#define GL_TEXTURE1_ARB 0x84C1
#endif
#ifndef GL_TEXTURE2_ARB
#define GL_TEXTURE2_ARB 0x84C2
#endif
#ifndef GL_TEXTURE3_ARB
#define GL_TEXTURE3_ARB 0x84C3
#endif
#ifndef GL_TEXTURE_1D
#define GL_TEXTURE_1D 0xDE0
#endif
#ifndef GL_TEXTURE_2D
#define GL_TEXTURE_2D 0xDE1
#endif
#ifndef GL_TEXTURE_BINDING_2D
#define GL_TEXTURE_BINDING_2D 0x8069
#endif
#ifndef GL_TEXTURE_BIT
#define GL_TEXTURE_BIT 0x40000
#endif
#ifndef GL_TEXTURE_COORD_ARRAY
#define GL_TEXTURE_COORD_ARRAY 0x8078
#endif
#ifndef GL_TEXTURE_ENV
#define GL_TEXTURE_ENV 0x2300
#endif
#ifndef GL_TEXTURE_ENV_COLOR
#define GL_TEXTURE_ENV_COLOR 0x2201
#endif
#ifndef GL_TEXTURE_ENV_MODE
#define GL_TEXTURE_ENV_MODE 0x2200
#endif
#ifndef GL_TEXTURE_GEN_MODE
#define GL_TEXTURE_GEN_MODE 0x2500
#endif
#ifndef GL_TEXTURE_GEN_Q
#define GL_TEXTURE_GEN_Q 0xC63
#endif
#ifndef GL_TEXTURE_GEN_R
#define GL_TEXTURE_GEN_R 0xC62
#endif
#ifndef GL_TEXTURE_GEN_S
#define GL_TEXTURE_GEN_S 0xC60
#endif
#ifndef GL_TEXTURE_GEN_T
#define GL_TEXTURE_GEN_T 0xC61
#endif
#ifndef GL_TEXTURE_MAG_FILTER
#define GL_TEXTURE_MAG_FILTER 0x2800
#endif
#ifndef GL_TEXTURE_MATRIX
#define GL_TEXTURE_MATRIX 0xBA8
#endif
#ifndef GL_TEXTURE_MIN_FILTER
#define GL_TEXTURE_MIN_FILTER 0x2801
#endif
#ifndef GL_TEXTURE_WRAP_S
#define GL_TEXTURE_WRAP_S 0x2802
#endif
#ifndef GL_TEXTURE_WRAP_T
#define GL_TEXTURE_WRAP_T 0x2803
#endif
#ifndef GL_TRANSFORM_BIT
#define GL_TRANSFORM_BIT 0x1000
#endif
#ifndef GL_TRIANGLES
#define GL_TRIANGLES 0x4
#endif
#ifndef GL_TRIANGLE_FAN
#define GL_TRIANGLE_FAN 0x6
#endif
#ifndef GL_TRIANGLE_STRIP
#define GL_TRIANGLE_STRIP 0x5
#endif
#ifndef GL_TRUE
#define GL_TRUE 0x1
#endif
#ifndef GL_UNPACK_ALIGNMENT
#define GL_UNPACK_ALIGNMENT 0xCF5
#endif
#ifndef GL_UNSIGNED_BYTE
#define GL_UNSIGNED_BYTE 0x1401
#endif
#ifndef GL_UNSIGNED_INT
#define GL_UNSIGNED_INT 0x1405
#endif
#ifndef GL_UNSIGNED_SHORT
#define GL_UNSIGNED_SHORT 0x1403
#endif
#ifndef GL_VENDOR
#define GL_VENDOR 0x1F00
#endif
#ifndef GL_VERSION
#define GL_VERSION 0x1F02
#endif
#ifndef GL_VERTEX_ARRAY
#define GL_VERTEX_ARRAY 0x8074
#endif
#ifndef GL_VIEWPORT
#define GL_VIEWPORT 0xBA2
#endif
#ifndef GL_VIEWPORT_BIT
#define GL_VIEWPORT_BIT 0x800
#endif
#ifndef GL_ZERO
#define GL_ZERO 0x0
#endif
